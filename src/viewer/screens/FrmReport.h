#pragma once
// The report viewer: shows a report text file a page at a time with its
// printer control strings rendered as styles, pages through it, lets the
// user edit the page shown, see the whole file, zoom, import another text
// file, print it raw or styled, preview it as a web page and mail it.
//
// Each viewer is a window of its own, opened maximised, with its own file
// (handed in, never read from program-wide state), pages and current page,
// and its own private work folder (current page and range files, the mail
// attachment) in the report folder, removed when the viewer closes.

#include "viewer/ControlPairs.h"
#include "viewer/PageChoice.h"
#include "viewer/ReportText.h"
#include "viewer/ViewerSettings.h"
#include "viewer/screens/StyledText.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTextDocument;
class QTextEdit;
class QTimer;
class QToolButton;

namespace mb::viewer {

class ClickLabel;
class ColourBox;
struct HtmlColours;

class FrmReport : public QWidget {
    Q_OBJECT
public:
    // Loads the report file at `reportPath`.
    explicit FrmReport(const QString& reportPath, QWidget* parent = nullptr);
    ~FrmReport() override;

    // The shared viewer of the report writers: created, loaded with
    // `reportPath` and shown maximised when none is open; otherwise only
    // brought to the front with the file it holds.
    static FrmReport* showShared(const QString& reportPath);
    static FrmReport* sharedInstance();
    // A further viewer window on the report at `reportPath`.
    static FrmReport* showNew(const QString& reportPath);

    // --- state of this viewer
    QString ViewerFile;      // the report file loaded
    ReportPageList ReportPages; // the pages, each with its form feed
    int CurrentPage = 0;     // index of the page shown
    bool ZoomedIn = false;
    int pageCount() const { return static_cast<int>(ReportPages.size()); }
    // The folder of this viewer's work files, made in the report folder
    // when first needed; throws Error when it cannot be made.
    QString workFolder();
    QString mailAttachmentPath();

    // --- the viewer's procedures
    // The loading steps on ViewerFile: settings, printer list, file, pages,
    // first page.
    void loadReport();
    // Puts the current page into the page display and styles it.
    void showPage();
    // Styles the page display with the five pairs (nothing while "Vsual" is
    // unticked): the part of it shown now, and each further part as it is
    // shown.
    void FormatPage();
    // The page display holds a long text a part at a time: the lines around
    // what the user sees, more as the user scrolls or moves on. Whether it
    // holds the whole of its text, and putting the rest in.
    bool displayComplete() const { return displayDone_; }
    void completeDisplay();
    // Styles one pair in a rich text box (nothing while "Vsual" is unticked)
    // and leaves the first character selected.
    void ReportSetting(QTextEdit* Richtex, const QString& Search, const QString& Search1, const QString& seting);
    // The raw job of the viewer: pitch, tear counts and copies from the
    // print frame; problems are told in message boxes.
    void PrintFile(const QString& PStrtextfile, const QString& PStrPrinterName, const QString& Pstrheader,
                   int PIntLineSpacing, int PIntLinesperinch, int PIntPaperHeight, bool PBlnDraftMode);
    // Styled printing of the chosen pages on the printer of the list (or a
    // PDF file when there is no such printer); false when nothing printed.
    bool PrintExport();
    // The same on a printer made ready by the caller.
    bool PrintExport(QPrinter& printer);
    // Writes the preview page of the report file; false (after a message)
    // when it cannot be written.
    bool expHTml(const QString& filenm, int msg);
    void FillPrinterList();
    // What the window does when it becomes the active window of the program,
    // and when its size changes.
    void activated();
    // The caret display of the caption (the timer's tick).
    void updateCaretCaption();
    PageOption pageOption() const;
    StyleLook styleLook() const;

    // --- top bar
    QPushButton* CmdFst;
    QPushButton* CmdBck;
    QPushButton* CmdNxt;
    QPushButton* CmdLast;
    ClickLabel* Label9Window;   // "Window" of the top bar
    ClickLabel* lb1;            // " Pre-View "
    QToolButton* Image1;        // the calculator
    QCheckBox* Check2;          // "Edit"
    QCheckBox* Check3;          // "Cont.. "
    QPushButton* CmdPrint;
    QPushButton* JeExit;
    QTextEdit* Rt1;             // the page display
    // --- bottom bar
    QFrame* Frame8;
    QPushButton* CmdImport;
    QCheckBox* Check1;          // "Vsual"
    QLabel* SpLebal3;           // "GOTO"
    QLineEdit* Text2;
    QPushButton* JeweledButton2; // "E-Mail"
    QLabel* LbPageNo;
    QPushButton* Command2;      // "Zoom", invisible
    QTimer* Timer1;
    QMenu* AQ;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* mnuHighlight;
    // --- print frame
    QFrame* Frame1;
    QComboBox* CboPrinters;
    QLabel* LaDefult;
    QRadioButton* OptCharMode;  // "Dos"
    QRadioButton* OptWinMode;   // "Windows"
    QCheckBox* Chwinprint;      // "Option"
    QCheckBox* Ch10;
    QCheckBox* Ch17;
    QCheckBox* Ch12;
    QCheckBox* ChDraft;
    QGroupBox* FrmWin;
    std::array<QRadioButton*, 2> OpPL;
    std::array<QRadioButton*, 3> Op; // "All Pages", "Current Page", "Page Range"
    QLineEdit* Tst;
    QLineEdit* Tend;
    QComboBox* ComPaperHeight;
    QLineEdit* Text3;           // copies
    QScrollBar* VScroll1;
    QPushButton* CmdOk;
    QPushButton* CmdCancel;
    ClickLabel* Label9Print;    // "Window" of the print frame
    ClickLabel* Label4;         // "Color Setting"
    // --- colour frame
    QFrame* Frame6;
    std::array<QLabel*, 7> lb;
    std::array<ColourBox*, 7> TXt;
    QCheckBox* ChSearch;
    QCheckBox* ChHighlighte;
    QCheckBox* ChL;
    QCheckBox* Chtear;
    QComboBox* Comtear;
    QComboBox* ComtearOut;
    ClickLabel* Label10;        // "Remove Esc Chr"
    QPushButton* Command3;      // "X"
    // --- mail frame
    QFrame* FrEmail;
    QLabel* Label15;            // the sender address
    QComboBox* ComboTo;
    QComboBox* ComboCC;
    ClickLabel* Label9Subject;  // "Subject"
    QComboBox* ComboSub;
    QTextEdit* Text1;           // "Massage"
    QPushButton* Command6;      // "Send"
    QPushButton* Command4;      // "X"
    QLabel* LblStatus;
    QLabel* LblStillExecuting;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildTopAndBottom();
    void buildPrintFrame();
    void buildColourFrame();
    void buildMailFrame();
    void placeFrames();
    void showFrame(QFrame* frame);

    // Puts a text into the page display, unstyled: the whole of it when the
    // display is open for editing, else its first part. The text is file
    // bytes (the whole of `owner`, or `bytes` when that is empty), shown with
    // its line ends as LF and, when asked, a form feed at its end (a page).
    void setDisplayBytes(QByteArray owner, QByteArrayView bytes, bool endWithFormFeed);
    // Lets go of the display's text (the display keeps what it shows).
    void releaseDisplayText();
    // Puts the next part of the display's text into it, styled like the rest.
    void showMoreOfDisplay();
    // Styles the display's text from byte `from` to `to`, which the display
    // holds from character `displayFrom` on.
    void styleDisplay(qsizetype from, qsizetype to, qsizetype displayFrom);
    // A further part when the user has come near the end of what is shown.
    void showMoreWhenNearTheEnd();
    // The display's text as it stands: the user's edits, and what is still
    // to be put in.
    QString displayedText() const;
    // What "Current Page" prints and mails, as file bytes: the page display
    // as it stands (with the user's edits); while "Cont.. " shows the whole
    // file, the page the user is on.
    QByteArray currentPageBytes() const;
    void applySettings(const ViewerSettings& s);
    void colourCaptions();
    void makeAttachmentCopy();
    void fillMailLists();

    void first();
    void back();
    void next();
    void last();
    void goToPage();
    bool checkRange();
    void editToggled(bool on);
    void continuousToggled(bool on);
    void zoom();
    void importFile();
    void preview();
    void startCalculator();
    void showPopup(const QPoint& globalPos);
    void highlightSelection();
    void removeEscChr();
    void chooseColour(int index);
    void saveTear();

    void printButton();
    void printOk();
    void printDosMode();
    void modeClicked();
    void pageOptionClicked();
    void pitchClicked(QCheckBox* box);

    void openMail();
    void sendMail();

    HtmlColours htmlColours() const;
    QString settingsApp() const;

    QString workFolder_;
    QString printFile_;
    QString caretMark_;
    QString hoverMark_; // "1" while the calculator picture is shifted
    bool firstShown_ = false;
    // The text of the page display, as file bytes (a page of ReportPages, or
    // `displayOwner_`), and how much of it is in.
    QByteArray displayOwner_;
    QByteArrayView displayBytes_;
    bool displayEndsWithFormFeed_ = false;
    qsizetype displayLoaded_ = 0;     // bytes
    qsizetype displayCharacters_ = 0; // characters of the display they made
    bool displayDone_ = true;          // the last part is in
    bool loadingDisplay_ = false;
    bool wholeFileShown_ = false; // "Cont.. ": the file, not the current page
    // The styling of the display's text, as far as it is in.
    std::unique_ptr<PageStyler> styler_;
    std::unique_ptr<LookFormats> lookFormats_;
    bool tearLoaded_ = false; // the "." of the tear list's tag: changes save
    bool checkingRange_ = false;
    // The page display's selection is the one its styling left (the first
    // character), no selection of the user's.
    bool stylingSelection_ = false;
    QString sender_;

    static QPointer<FrmReport>& shared();
};

} // namespace mb::viewer
