/*
 * Maps each AccessText to its position in the "AccessManager" branch and its built-in English, and
 * fetches the text of the language in use for a position. Slots is indexed directly by the enum,
 * so its entries must stay in the enum's order.
 */
#include "services/access/AccessTexts.h"

namespace tabrino {

namespace {

// Positions in the "AccessManager" branch; the caption and the title share position 0. The texts
// from position 13 on are this window's own additions.
constexpr Lang::TextSlot Slots[AccessTextCount] = {
    {0, "Manage Acess"},
    {0, "Manage Database Access"},
    {1, "Set security settings for acessing your database here"},
    {2, "Encryption && Database Protection"},
    {3, "Other Acess Settings"},
    {4, "Finalise"},
    {5, "Primary Options"},
    {6, "Enable Encryption"},
    {7, "Manage Password"},
    {8, "Change password"},
    {9, "Advanced Options"},
    {10, "Encryption max SHA"},
    {11, "Done"},
    {12, "Discard"},
    {13, "New Password"},
    {14, "Please enter a new password"},
    {15, "Please enter the new password again"},
    {16, "The two passwords differ. The password was not changed."},
    {17, "Encryption needs a password. Set one with \"Change password\" first."},
    {18, "This document is protected the old, weak way. Once you change its password or its "
         "encryption here, it is saved with the new protection."},
    {19, "A new password is set; it takes effect when you press Done."},
};

} // namespace

// The caller must pass a value below AccessTextCount, because the array is indexed without a
// check. TAccess uses the slot to register a control with its TextTable.
const Lang::TextSlot& AccessTextSlot(AccessText text) { return Slots[text]; }

QString AccessWindowText(AccessText text) {
    // Lang::WindowText chooses between the branch's text at the slot's position and the slot's
    // English.
    return Lang::WindowText(QString::fromLatin1(AccessBranch), Slots[text]);
}

} // namespace tabrino
