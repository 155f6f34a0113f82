/*
 * Builds the backup screen: a folder box filled from the LastBackupFolder setting, or from the
 * home folder when that is unset or gone, a folder chooser, BackUp and Exit. BackUp turns the
 * screen yellow while backUpCompany writes the company database named at construction into an
 * archive in that folder, then turns it white again. On success it remembers the folder, shows the
 * archive path and reports completion; on failure it clears the result. The first show places the
 * screen in the main window's free area.
 */
#include "signin/screens/frmBackUp.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "common/screens/ScreenBusy.h"
#include "common/screens/ScreenProcedures.h"
#include "data/Db.h"
#include "signin/Administration.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mb::signin {

namespace {

// The folder of the last backup is offered again.
constexpr ProgramSetting LastBackupFolder{"LastBackupFolder", ""};

void paint(QWidget* w, const char* colour)
{
    // The selector matches the form's object name only, so the child widgets keep their own
    // background; setObjectName must run before the first paint call.
    w->setStyleSheet(QStringLiteral("#frmBackUp { background: %1; }").arg(QLatin1String(colour)));
}

} // namespace

frmBackUp::frmBackUp(QWidget* parent)
    : QWidget(parent)
    , companyPath_(data::companyDb().databaseName())
{
    setObjectName(QStringLiteral("frmBackUp"));
    setWindowTitle(QStringLiteral("BackUp"));
    // Without this attribute a plain QWidget subclass does not paint its style-sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    paint(this, "white");

    auto* heading = new QLabel(QStringLiteral("BackUp"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("background: #FFFFC0; font-size: 24pt; font-weight: bold"));
    auto* note1 = new QLabel(QStringLiteral(">> BackUp Process may take few minutes."), this);
    auto* note2 = new QLabel(QStringLiteral(">> Click on the backup button and wait untill message appears."), this);

    QString folder = programSetting(LastBackupFolder);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    Dir1 = new QLineEdit(QDir::toNativeSeparators(folder), this);
    cmdFolder = new QPushButton(QStringLiteral("..."), this);
    cmdFolder->setToolTip(QStringLiteral("Choose the folder of the backup"));
    cmdBackUp = new QPushButton(QStringLiteral("&BackUp"), this);
    cmdBackUp->setToolTip(QStringLiteral("Backup Now!"));
    cmdexit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdexit->setToolTip(QStringLiteral("Backup Now!"));
    lblResult = new QLabel(this);
    lblResult->setWordWrap(true);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Dir1, 1);
    folderRow->addWidget(cmdFolder);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBackUp);
    buttons->addWidget(cmdexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addLayout(folderRow);
    layout->addWidget(lblResult);
    layout->addLayout(buttons);

    connect(cmdFolder, &QPushButton::clicked, this, &frmBackUp::cmdFolder_Click);
    connect(cmdBackUp, &QPushButton::clicked, this, &frmBackUp::cmdBackUp_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmBackUp::cmdexit_Click);
}

void frmBackUp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        // Centred in the 12000 by 8000 twips at the top left of the main
        // window's free area.
        placed_ = true;
        // The size is in twips, the unit the 12000 by 8000 above is given in.
        PlaceInMainArea(this, QSize(12000, 8000));
    }
}

void frmBackUp::cmdFolder_Click()
{
    const QString chosen = dialogs().folderName(QStringLiteral("BackUp"), Dir1->text());
    if (!chosen.isEmpty()) {
        Dir1->setText(QDir::toNativeSeparators(chosen));
    }
}

void frmBackUp::cmdBackUp_Click()
{
    // Trimmed and turned back to forward slashes, the form the folder is then passed on and stored
    // in.
    const QString folder = QDir::fromNativeSeparators(Dir1->text().trimmed());
    ScreenBusy busy(this);
    paint(this, "yellow");
    // Lets the yellow be painted before the long backup call, while clicks and keys stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const std::optional<QString> archive =
        act(QString(), [&] { return backUpCompany(data::companyDb(), companyPath_, folder, globals().TempFolder); });
    paint(this, "white");
    busy.end();
    if (!archive) {
        lblResult->clear();
        return;
    }
    // The folder is remembered only after a successful backup, under its own act, so a failure to
    // store it does not keep the result from showing.
    act(QStringLiteral("BackUp"), [&] { setProgramSetting(LastBackupFolder, folder); });
    lblResult->setText(QDir::toNativeSeparators(*archive));
    MsgBox(QStringLiteral("Backup Complete"), {}, MsgIcon::Information);
}

void frmBackUp::cmdexit_Click()
{
    close();
}

} // namespace mb::signin
