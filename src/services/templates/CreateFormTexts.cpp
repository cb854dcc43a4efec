#include "services/templates/CreateFormTexts.h"

#include "services/languages/WindowTexts.h"

namespace tabrino {
namespace {

// Positions in the "CreateForm" branch; from position 5 on the texts are this window's own
// additions at the end of the branch.
constexpr Lang::TextSlot Slots[CreateFormTextCount] = {
    {0, "Create New"},
    {1, "Create new Database"},
    {2, "List"},
    {3, "Cancel"},
    {4, "Create"},
    {5, "[BETA] Work in progress"},
    {6, "This function has not been properly inplemented yet"},
    {7, "Create new custom preset"},
    {8, "Type a name for your preset"},
    {9, "Save new custom preset"},
    {10, "Type a description for your preset"},
    {11, "Can't save preset"},
    {12, "The name or despriptions cannot be blank!"},
    {13, "Previous template"},
    {14, "Next template"},
    {15, "The new database could not be created in the workspace.#13%1"},
    {16, "The preset could not be saved.#13%1"},
    {17, "The preset was saved in %1"},
    {18, "This template's file is missing."},
};

} // namespace

QString CreateFormWindowText(CreateFormText text) {
    return Lang::WindowText(QStringLiteral("CreateForm"), Slots[text]);
}

} // namespace tabrino
