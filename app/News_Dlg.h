#pragma once
// The news check: at most once in 30 days the start fetches a short news
// text, and a picture when there is one, from the maker's FTP server on a
// thread of its own and shows them in a small window with a web link.
#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <cstdint>
#include <optional>

class FtpClient;
class QFrame;
class QLabel;
class QPushButton;
class TIniFile;

// What the fetch brings; the text at most NewsTextLimit bytes, the picture
// at most NewsPictureLimit (larger ones are not taken).
struct TNewsErgebnis {
    std::optional<QStringList> NewsLines;
    QByteArray NewsPicture;  // JPEG; empty when none
};
constexpr int64_t NewsTextLimit = 64 * 1024;
constexpr int64_t NewsPictureLimit = 4 * 1024 * 1024;

class TNewsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNewsDlg(QWidget* parent = nullptr);

    QLabel* L_Header = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* L_Text = nullptr;
    QLabel* WebLabel = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* B_Close = nullptr;
    QString Filename;
    // The web link's target; only http and https are taken.
    QString WebLink;

    void FormCreate();
    // The worker's job, with the worker's own client: 1 when a news text came.
    static int8_t FetchNews(FtpClient& ftp, const QString& Filename, TNewsErgebnis& news);
    // Fills the window from the block of the current language; false when
    // the text has no such block (then there is nothing to show).
    bool ShowNews(TNewsErgebnis& news);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Does nothing while Ctrl is held, without a server, or when the last check
// ([News] Date) is 30 days old or less. The news are fetched beside the
// window, and shown when they came (see THintergrundPruefung).
void StartNewsCheck(const QString& NewsFilename, TIniFile& ini, int UserScalingPPI, QWidget* owner = nullptr);
