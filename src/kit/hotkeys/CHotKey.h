#pragma once
// CHotKey: raises OnExecute while a key combination written as text ("Ctrl+Shift+S") is held,
// limited to the times its form, a given control or the application has the focus.
//
// Whether a key is down comes from KeyStateTracker (the application's own key events), so the
// component sees the keys delivered to this application's windows only, also in chfGlobal mode.
// It checks the combination whenever the key state or the focus changes; the polling timer of
// VerifyInterval runs only while an event may repeat (ExecuteOnce off and the combination, or
// with RepeatUntilNot its absence, holding), so an idle program does no work.
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;

namespace tabrino {

enum CHKeyFocusMode : int {
    chfFormFocused,        // the nearest form among the owners is the active window
    chfControlFocused,     // ParentComponent has the input focus
    chfApplicationFocused, // the application is the active one
    chfGlobal,             // always
};

class CHotKey;
using CHOnExecute =
    std::function<void(CHotKey* Sender, CHKeyFocusMode Mode, const QString& Shortcut)>;

class CHotKey : public QObject {
public:
    explicit CHotKey(QObject* AOwner = nullptr);
    ~CHotKey() override;

    QString ShortCut() const { return FShortCut; }
    void SetShortCut(const QString& Value);
    CHKeyFocusMode Mode() const { return FFocusMode; }
    void SetMode(CHKeyFocusMode Value);
    bool Enabled() const { return FEnable; }
    void SetEnabled(bool Value);
    // Fires while the combination is not held; setting it clears ExecuteOnce.
    bool RepeatUntilNot() const { return FRepeatUntilNot; }
    void SetRepeatUntilNot(bool Value);
    QWidget* ParentComponent() const { return Componen; }
    void SetParentComponent(QWidget* Value);
    // The polling period in milliseconds; values below 1 become 1.
    int VerifyInterval() const { return FInterval; }
    void SetVerifyInterval(int Value);
    // Fire once per hold instead of on every poll.
    bool ExecuteOnce() const { return FExecOnce; }
    void SetExecuteOnce(bool Value);
    // A non-empty sequence sets ShortCut to its text ("Ctrl+S").
    QKeySequence LegacyShortCut() const { return FLegShortCut; }
    void SetLegacyShortCut(const QKeySequence& Value);

    CHOnExecute OnExecute;

    // One poll: checks the focus mode and the combination and fires OnExecute as due.
    void Poll();
    // Whether every key of the combination is down (before RepeatUntilNot).
    bool CombinationHeld() const;
    // The key code of one key name: the named keys of the table (any letter case), "/" 191,
    // else the code of the name's first character as written ("S" 83, "s" 115); "" 0.
    static int KeyCodeOf(const QString& Name);

private:
    bool IsActive() const;
    void Reschedule(bool held);

    QString FShortCut;
    CHKeyFocusMode FFocusMode = chfFormFocused;
    bool FEnable = false;
    bool FRepeatUntilNot = false;
    QPointer<QWidget> Componen;
    int FInterval = 1;
    bool FExecOnce = true;
    QKeySequence FLegShortCut;
    QTimer* FCheckTimer = nullptr;
    bool LastValue = false;
    int FListenerId = 0;
    QList<QMetaObject::Connection> FConnections;
};

} // namespace tabrino
