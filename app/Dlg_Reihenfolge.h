#pragma once
// TReihenfolgeDlg: the project's boards in a small list that the user puts
// in another order with up and down.
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <vector>

class QListWidget;
class QPushButton;

class TReihenfolgeDlg : public QDialog {
    Q_OBJECT
public:
    // namen: the boards' names in their order now.
    explicit TReihenfolgeDlg(const QStringList& namen, QWidget* parent = nullptr);

    QListWidget* Liste;
    QPushButton* HochBtn;
    QPushButton* RunterBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // For each place of the new order, the index the board had before.
    std::vector<int> Reihenfolge() const;
    // Moves the selected board one place by schritt (-1 up, +1 down).
    void Verschieben(int schritt);

private:
    void KnoepfeNachfuehren();
};
