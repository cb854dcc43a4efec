#pragma once
// The base of every settings group of the kit's controls: a plain value holder that knows the
// control it belongs to, so a changed setting can ask that control to repaint.
#include <QPointer>
#include <QWidget>

namespace tabrino {

class TMPersistent {
public:
    explicit TMPersistent(QWidget* AOwner = nullptr) : FOwner(AOwner) {}
    virtual ~TMPersistent() = default;

    // Assigning copies the settings of a derived group but keeps the owner, so one control's
    // group can take another control's values (the dialogs copy a template button this way).
    TMPersistent(const TMPersistent&) = delete;
    TMPersistent& operator=(const TMPersistent&) { return *this; }

    QWidget* Owner() const { return FOwner; }
    // Asks the owning control, if any, to repaint. Call after changing fields of a shown control.
    void Changed() const;

private:
    QPointer<QWidget> FOwner;
};

} // namespace tabrino
