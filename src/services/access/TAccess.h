#pragma once
// The access window "Manage Acess": the open document's encryption, password and number, applied
// with Done, dropped with Discard. Runs modally over the main window; the work is AccessEditor's.
#include "services/access/AccessEditor.h"
#include "services/access/AccessTexts.h"
#include "services/languages/TextTable.h"

#include <QDialog>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tabrino {

class CButton;
class CCheckBox;

class TAccess : public QDialog {
public:
    explicit TAccess(QWidget* parent = nullptr);

    // The controls, for tests.
    CCheckBox* EnableEncryption() const { return enbencrypt; }
    CButton* ChangePasswordButton() const { return BtChangePas; }
    QLineEdit* MaxShaEdit() const { return SHED; }
    CButton* DoneButton() const { return ApplSave; }
    CButton* DiscardButton() const { return ClosSave; }
    QLabel* OldProtectionNote() const { return OldNote; }
    QLabel* PendingNote() const { return PendingLabel; }
    const AccessEditor& Editor() const { return Access; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void ChangePasswordClick();
    void DoneClick();

    AccessEditor Access;
    TextTable Texts{QString::fromLatin1(AccessBranch)};
    QLabel* Title = nullptr;
    QLabel* Subtitle = nullptr;
    QGroupBox* EncrHold = nullptr;
    QGroupBox* OtherHold = nullptr;
    QGroupBox* FinishHold = nullptr;
    QLabel* SubCat_1 = nullptr;
    CCheckBox* enbencrypt = nullptr;
    QLabel* PassManage = nullptr;
    CButton* BtChangePas = nullptr;
    QLabel* PendingLabel = nullptr;
    QLabel* SubCat_2 = nullptr;
    QLabel* ShaEncr = nullptr;
    QLineEdit* SHED = nullptr;
    QLabel* OldNote = nullptr;
    CButton* ApplSave = nullptr;
    CButton* ClosSave = nullptr;
};

// Opens the access window over `parent` (the main window) and runs it until it closes.
void ShowAccessWindow(QWidget* parent);

} // namespace tabrino
