/*
 * Keeps the run's one language state and applies or reverts it: the locale, the parsed language
 * file and an installed Qt translator. At start-up LoadLanguageFiles reads "langset.ini" and hands
 * the identifier to LoadLanguageFromLocale. That function sets the locale and calls
 * ApplyLanguageToUI, which parses and checks the file and passes it to ApplyStructure.
 * ApplyStructure first resets everything to English, then lays the file's texts over the message
 * tables, button captions and statistic names, and sets Qt's translations and the layout
 * direction. It tells the windows last, so they read the finished state; ResetToBuiltIn does the
 * same reset without a file.
 */
#include "base/FileWrites.h"
#include "services/languages/Lang.h"

#include "engine/analysis/Statistics.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/DialogButtons.h"
#include "services/startup/AppFolders.h"
#include "services/startup/AppLifetime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <memory>

namespace tabrino::Lang {
namespace {

// A null Structure means English is in use; QtTexts owns the translator currently installed in the
// application, if there is one.
struct State {
    QString Locale = EnglishId;
    std::unique_ptr<TLangStructure> Structure;
    std::unique_ptr<QTranslator> QtTexts;
};

// A function-local static, created on first use and shared by every function here.
State& Current() {
    static State state;
    return state;
}

// One table from its branch: entries the file has and fills replace the English ones; missing
// or empty items keep the English text, items beyond the table are ignored.
void ApplyTable(const TLangBranch* branch, QStringList& table) {
    if (!branch) return;
    // Only positions both sides have are taken: a branch with 5 items over a table of 3 sets
    // entries 0 to 2, and a branch with 2 items leaves entry 2 in English.
    const int count = std::min<int>(branch->ItemCount(), int(table.size()));
    for (int i = 0; i < count; ++i) {
        const QString text = branch->ItemText(i);
        if (!text.isEmpty()) table[i] = text;
    }
}

void SetQtTranslations(const LanguageInfo* language) {
    State& state = Current();
    // The old translator is taken out of the application first, so at most one of these is
    // installed at a time.
    if (state.QtTexts) {
        QCoreApplication::removeTranslator(state.QtTexts.get());
        state.QtTexts.reset();
    }
    // A null language (the reset) and English both end with no Qt translator.
    if (!language || language->Identifier == EnglishId) return;
    auto translator = std::make_unique<QTranslator>();
    // Loads "qtbase_" plus the language's Qt name from Qt's translations folder. When that fails,
    // the translator is dropped without an error and Qt's own texts stay untranslated.
    if (translator->load(QStringLiteral("qtbase_") + language->QtName,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        state.QtTexts = std::move(translator);
    }
}

void SetDirection(bool rightToLeft) {
    // qobject_cast gives null unless the application is a QGuiApplication, so a core-only
    // application is left alone.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

// The statistic names as the engine starts with them, kept before any language changes them.
const QStringList& BuiltInStatisticNames() {
    // Snapshot taken on the first call. Within this file that call comes from ResetQuietly, before
    // ApplyStructure writes any name.
    static const QStringList names = StatisticNames();
    return names;
}

// Back to English without telling the windows (the caller does, once).
void ResetQuietly() {
    State& state = Current();
    // The tables are reset before the button captions are copied from them, so the dialog buttons
    // get the English captions.
    MessageTables::ResetToBuiltIn();
    StatisticNames() = BuiltInStatisticNames();
    DialogButtonCaptions() = MessageTables::Current().ButtonCaptions;
    state.Structure.reset();
    state.Locale = EnglishId;
    SetQtTranslations(nullptr);
    SetDirection(false);
}

} // namespace

QString CurrentLocale() { return Current().Locale; }

QString FolderOf(const QString& identifier) {
    // For example, "lang_EN" gives ShippedDataDir() followed by "Lang/lang_EN/".
    return ShippedDataDir() + QStringLiteral("Lang/") + identifier + u'/';
}

QString LanguageFolder() { return FolderOf(Current().Locale); }

bool IsLoaded() { return Current().Structure != nullptr; }

const TLangStructure* Structure() { return Current().Structure.get(); }

QString GetFileID() { return AppData() + QStringLiteral("langset.ini"); }

QString ReadLanguageSetting() {
    QFile file(GetFileID());
    // A missing or unreadable file gives an empty identifier; at most the first 4096 bytes are
    // parsed.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return LanguageSettingFromBytes(file.read(4096));
}

bool SaveLanguageSetting(const QString& identifier) {
    // Without the data folder nothing is written and the result is false.
    if (!QFileInfo(AppData()).isDir()) return false;
    const QByteArray bytes = LanguageSettingBytes(identifier);
    return WriteFileWhole(GetFileID(), bytes);
}

QStringList AvailableLanguages() {
    QStringList names;
    for (const LanguageInfo& language : Languages())
        if (language.Identifier == EnglishId || QFileInfo(FolderOf(language.Identifier)).isDir())
            names << language.DisplayName;
    return names;
}

QString ChosenDisplayName() {
    // Without "langset.ini" the first entry of Languages() is chosen.
    if (!QFileInfo::exists(GetFileID())) return Languages().first().DisplayName;
    const LanguageInfo* language = LanguageById(ReadLanguageSetting());
    // An unknown identifier, or a language whose folder is gone, gives an empty name, so the lists
    // select nothing.
    if (!language) return QString();
    if (language->Identifier != EnglishId && !QFileInfo(FolderOf(language->Identifier)).isDir())
        return QString();
    return language->DisplayName;
}

void LoadLanguageFiles() {
    // With no setting file nothing is loaded and English stays.
    if (!QFileInfo::exists(GetFileID())) return;
    LoadLanguageFromLocale(ReadLanguageSetting());
}

bool LoadLanguageFromLocale(const QString& locale) {
    if (locale == EnglishId) {
        // The reset, and with it the window notification, happens only when a file or a
        // non-English locale is actually in effect.
        if (IsLoaded() || Current().Locale != EnglishId) ResetToBuiltIn();
        return true;
    }
    // The same language already applied is not read again.
    if (locale == Current().Locale && IsLoaded()) return true;
    QString error;
    const QString previous = Current().Locale;
    // Set before ApplyLanguageToUI because that function reads the identifier from the state.
    Current().Locale = locale;
    if (ApplyLanguageToUI(&error)) return true;
    // Nothing of the failed file was applied: the language in use stays what it was.
    Current().Locale = IsLoaded() ? previous : EnglishId;
    Mgr::cbdialog(QStringLiteral("Issue with language files"),
                  QStringLiteral("Could not load language file. Make sure the data is valid, if "
                                 "this issue persists, try running this app as administrator."),
                  ctWarning, Buttons(mbOK));
    // Every answer ends with false. Yes removes the setting so the next start is English, No ends
    // the program, and Cancel, or any other answer, continues in the current language.
    const int answer = Mgr::cbdialog(
        QStringLiteral("Revert default?"),
        QStringLiteral("Revert language to default?\r\rYes) Revert to default language\rNo) "
                       "Terminate Application\rCancel) Open application anyway."),
        ctQuestion, Buttons(mbYes, mbNo, mbCancel));
    if (answer == mrYes) QFile::remove(GetFileID());
    else if (answer == mrNo) TerminateApplication(QString());
    return false;
}

bool ApplyLanguageToUI(QString* error) {
    // Records the reason when the caller asked for one, and yields false, so each check below
    // stays a single return.
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Only the listed languages have folders; an identifier from a damaged "langset.ini" never
    // becomes a path.
    const LanguageInfo* language = LanguageById(Current().Locale);
    // Unknown identifiers fail here, and so does English, since it is built in and has no file.
    if (!language || language->Identifier == EnglishId)
        return fail(QStringLiteral("Not a language with a file: ") + Current().Locale);
    auto structure = std::make_unique<TLangStructure>();
    if (!structure->LoadFromFile(FolderOf(language->Identifier) + QStringLiteral("locales.langxm")))
        return fail(structure->ReadError());
    // These three branches are required; "NOTICES" and "Statistics" are optional and are looked up
    // later without a check.
    for (const char* table : {"DIALOGS", "OBJECTDATA", "TIPS"})
        if (!structure->BranchExists(QLatin1StringView(table)))
            return fail(QStringLiteral("The file has no branch ") + QLatin1StringView(table));
    // Up to here nothing in the state has changed, so every failure above leaves the language in
    // use as it was.
    ApplyStructure(std::move(structure), *language);
    return true;
}

void ApplyStructure(std::unique_ptr<TLangStructure> structure, const LanguageInfo& language) {
    // A file with fewer items than another must not keep the other's texts.
    ResetQuietly();
    State& state = Current();
    MessageTables& tables = MessageTables::Current();
    ApplyTable(structure->GetBranch(QStringLiteral("DIALOGS")), tables.Dialogs);
    ApplyTable(structure->GetBranch(QStringLiteral("OBJECTDATA")), tables.ObjectData);
    ApplyTable(structure->GetBranch(QStringLiteral("TIPS")), tables.Tips);
    // The editor's own notices; a file without them leaves them in English.
    ApplyTable(structure->GetBranch(QStringLiteral("NOTICES")), tables.Notices);
    // Captions are rebuilt only after the DIALOGS table is filled, and then copied to the dialog
    // buttons.
    tables.RefreshButtonCaptions();
    DialogButtonCaptions() = tables.ButtonCaptions;
    // The statistic names are items 10 to 19 of the statistics window's branch.
    if (const TLangBranch* statistics = structure->GetBranch(QStringLiteral("Statistics"))) {
        QStringList& names = StatisticNames();
        for (int i = 0; i < names.size(); ++i)
            if (const QString text = statistics->ItemText(10 + i); !text.isEmpty()) names[i] = text;
    }
    // The structure is stored before NotifyWindows, so windows that call WindowText while handling
    // the event already see the new file.
    state.Structure = std::move(structure);
    state.Locale = language.Identifier;
    SetQtTranslations(&language);
    SetDirection(language.RightToLeft);
    NotifyWindows();
}

void ResetToBuiltIn() {
    ResetQuietly();
    NotifyWindows();
}

void LanguageChange(const QString& displayName, bool forceload) {
    const LanguageInfo* language = LanguageByName(displayName);
    if (!language) return;
    // The save result is ignored, so with forceload the language is still applied when
    // "langset.ini" could not be written.
    SaveLanguageSetting(language->Identifier);
    if (!forceload) return;
    LoadLanguageFromLocale(language->Identifier);
}

void NotifyWindows() {
    // Only a widget application has windows to tell.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Installing Qt's translations posted the same event: one delivery is enough.
    QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A new event for each window, delivered synchronously by sendEvent before the loop moves
        // on.
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &event);
    }
}

} // namespace tabrino::Lang
