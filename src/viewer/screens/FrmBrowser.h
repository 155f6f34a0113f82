#pragma once
// The HTML preview screen: shows the web page of a report (its path handed
// in), with zoom in five steps, the print preview and printing of a number
// of copies.

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QTextBrowser;

namespace mb::viewer {

class ClickLabel;

class FrmBrowser : public QWidget {
    Q_OBJECT
public:
    // Loads the page at `pagePath`.
    explicit FrmBrowser(const QString& pagePath, QWidget* parent = nullptr);

    // The single preview screen of the "Window" links: shown maximised and
    // brought to the front; created and loaded with `pagePath` only when
    // none is open (an open one keeps the page it loaded).
    static FrmBrowser* showShared(const QString& pagePath);
    // A preview screen of its own (report opening in HTML mode).
    static FrmBrowser* showNew(const QString& pagePath);

    // The page this screen loaded.
    QString pagePath() const { return pagePath_; }

    // Zoom steps 0 (smallest) to 4; 2 is the page as written.
    int zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(int level);

    // Prints the page once per copy in the copies box (an empty box or 0
    // becomes 1) on `printer`, without asking. False when nothing was
    // printed: the user has been told why.
    bool printCopies(QPrinter& printer);

    QPushButton* cmdPreview;
    QPushButton* cmdZoomOut; // "<"
    QPushButton* cmdZoomIn;  // ">"
    ClickLabel* lbPreView;   // " Pre-View ": enables "&Print" again
    QTextBrowser* brwWebBrowser;
    QLineEdit* Text3;        // copies
    QScrollBar* VScroll1;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;

private:
    void loadPage(const QString& path);
    void preview();
    void print();

    QString pagePath_;
    int zoomLevel_ = 2;
    static QPointer<FrmBrowser>& shared();
};

} // namespace mb::viewer
