#pragma once
// The help centre: topic buttons, a "Now Loading" panel until its loading timer fires, and the
// reader of one topic (its rich text, two pictures that show large while hovered, font, size and
// colour of the text, "Back"). Reading the files is HelpTopics'; this window only shows them.
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace tabrino {

class THelpForm : public QWidget {
public:
    // `root`: the "HelpFile/" folder (HelpRoot() in the program).
    explicit THelpForm(const QString& root, QWidget* parent = nullptr);

    // Opening: remembers the locale, restarts the loading timer and shows the loading panel.
    void Open(const QString& locale);
    // Opens the reader on a topic; a missing file is reported and the reader stays closed.
    void OpenTopic(int topic);
    void Back();

    bool Loading() const { return LoadTimer.isActive(); }
    bool ReaderOpen() const;
    const QTextDocument& Document() const { return TopicText; }
    QString TopicTitle() const;
    bool PictureShown(int index) const;
    QPushButton* Button(int index) const { return Buttons[index]; }
    QTimer& LoadingTimer() { return LoadTimer; }
    // The look controls of the reader.
    QFontComboBox* FontList = nullptr;
    QLineEdit* SizeField = nullptr;
    QComboBox* ColorList = nullptr;

    // Shown to the user: a warning box in the program, recorded in tests.
    std::function<void(const QString& text)> OnWarning;
    std::function<void()> OnFeedback;
    std::function<void()> OnUpdates;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Retranslate();
    void LoadingDone();
    void ApplyLook();
    void Warn(const QString& text);

    QString Root;
    QString Locale = QStringLiteral("lang_EN");
    int Topic = 0;
    QTimer LoadTimer;
    QTextDocument TopicText;
    QLabel* Title = nullptr;
    QLabel* Subtitle = nullptr;
    QLabel* SubSubtitle = nullptr;
    QLabel* Notice = nullptr;
    QStackedWidget* Pages = nullptr;       // loading, topics, reader
    QLabel* LoadText = nullptr;
    QLabel* LoadPatience = nullptr;
    QPushButton* Buttons[7] = {};
    QLabel* ReaderTitle = nullptr;
    QStackedWidget* ReaderView = nullptr;  // text, large picture
    QTextEdit* TextView = nullptr;
    QLabel* LargePicture = nullptr;
    QLabel* Pictures[2] = {};
    QPushButton* BackButton = nullptr;
};

// `Ac_Help` (F1): the program's one help centre, made on first use, opened for `locale` and
// shown centred over `parent`. Its feedback button opens ShowFeedback, its update button
// ShowUpdateCenter.
void ShowHelpCenter(QWidget* parent, const QString& locale);

} // namespace tabrino
