#pragma once
// The maker's window: a few words about Velmor Software, buttons that open its web site, its
// e-mail address and two social pages through the system, "Close", and a small lemon.
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tabrino {

class TVelSoftwareUI : public QWidget {
public:
    explicit TVelSoftwareUI(QWidget* parent = nullptr);

    // The maker's addresses, in the order of the buttons.
    static QList<QUrl> Addresses();

    QList<QPushButton*> LinkButtons;
    QPushButton* CloseButton = nullptr;
    QPushButton* Lemon = nullptr;
    std::function<void(const QUrl&)> OpenUrl;
    std::function<void()> OnLemon;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
};

// `Ac_VelSoft` (F8): the program's one maker's window, made on first use, centred over `parent`.
void ShowMakerWindow(QWidget* parent);

} // namespace tabrino
