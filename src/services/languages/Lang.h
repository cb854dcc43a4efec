#pragma once
// The language in use: the chosen language remembered in "langset.ini", its language file
// loaded once and kept for the run, and what applying it changes: the message tables, the
// dialog buttons, Qt's own texts, the layout direction, and every open window (which hears
// QEvent::LanguageChange and takes its texts again through WindowText). English is built in.
#include "services/languages/format/LangStructure.h"
#include "services/languages/format/LanguageList.h"

#include <QString>
#include <QStringList>

namespace tabrino::Lang {

// The identifier of the language in use; "lang_EN" until one is loaded.
QString CurrentLocale();
// "Lang/<current locale>/" in the shipped data, ending with "/".
QString LanguageFolder();
// The folder of the given language.
QString FolderOf(const QString& identifier);
// True while a language file is applied.
bool IsLoaded();
// The applied language file; none while English is in use.
const TLangStructure* Structure();

// The path of "langset.ini" in the data folder.
QString GetFileID();
// The identifier "langset.ini" names; empty when the file is missing.
QString ReadLanguageSetting();
// Writes "langset.ini" (temporary name, synced, renamed). The data folder is never created
// here: its absence marks the first run. False when it could not be written.
bool SaveLanguageSetting(const QString& identifier);

// "English" and the display names of the languages whose folder exists, in list order.
QStringList AvailableLanguages();
// The display name the language lists select: the remembered language when its folder
// exists, "English" without "langset.ini", empty otherwise.
QString ChosenDisplayName();

// Start-up: reads "langset.ini" and loads its language. On a language that cannot be loaded,
// asks as described at LoadLanguageFromLocale.
void LoadLanguageFiles();
// Makes `locale` current and applies its file ("lang_EN": the built-in texts). When the file
// cannot be loaded, a warning and the question "Revert default?": Yes deletes "langset.ini",
// No ends the program, Cancel goes on. Returns whether the language was applied.
bool LoadLanguageFromLocale(const QString& locale);
// Loads and applies the current locale's file. False with `error` set when the file cannot be
// read or lacks a message table; nothing is changed then.
bool ApplyLanguageToUI(QString* error = nullptr);
// Applies a parsed language: first everything back to the built-in English, then the file's
// tables, button captions, Qt's translations, the layout direction, and every open window.
void ApplyStructure(std::unique_ptr<TLangStructure> structure, const LanguageInfo& language);
// Everything back to English (tables, buttons, direction, Qt's texts), and the windows told.
void ResetToBuiltIn();

// The choice of a language by display name in a language list: remembered in "langset.ini";
// with `forceload` applied at once (English by going back to the built-in texts). A name
// outside the list changes nothing.
void LanguageChange(const QString& displayName, bool forceload);

// Sends QEvent::LanguageChange to every top-level window now.
void NotifyWindows();

} // namespace tabrino::Lang
