/*
 * Runs the item master screen. It is a form of item fields checked through LeaveActions as the
 * clerk leaves each one, with two name boxes; editLayout_ picks which of them is shown and read.
 * New mode starts from CmdNew_Click, which empties the form, refills the units and proposes a
 * number. Edit switches to the edit layout, sets CmdSave's tag to "EDIT" and opens the item
 * search, whose itemChosen signal loads the item named in SelectedNo into loaded_. loaded_ is the
 * state shared by save, delete and reload: an edit save or a delete acts only on it. Form_Activate
 * runs on the first showing and whenever the screen's sub-window is returned to with no change in
 * hand.
 */
#include "masters/production/screens/Frm104ItemMaster.h"

#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/Runtime.h"
#include "common/screens/Action.h"
#include "common/screens/Arrivals.h"
#include "common/screens/Atext.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/Dialogs.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "masters/production/screens/Frm1041ItemEdit.h"
#include "masters/production/screens/MasterScreens.h"
#include "signin/screens/AdminScreens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::production {

namespace {

// Messages of this screen carry the program's title unless they name one.
const QString Title;

const QString NewBanner = QStringLiteral(" <<< NEW ITEM ENTRY >>> ");
const QString EditBanner = QStringLiteral(" <<< ITEM EDIT MODE >>> ");
constexpr ColorValue BannerColour = 0x00C5D9FE;
constexpr ColorValue LockedColour = 0x00C0FFFF;

// True only for a key press of Return or keypad Enter; the cast to QKeyEvent happens only after
// the type check shows the event is a key press.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A read-only, bold, centred box that takes no focus, so tabbing skips it; the screen fills these
// itself (number and current stock).
QLineEdit* lockedBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    setBaseColor(box, LockedColour);
    return box;
}

// A box for figures: typing is limited to maxLength characters and filtered as decimal input;
// rates pass true to align right, the stock boxes pass false.
QLineEdit* numberBox(const char* name, int maxLength, bool rightAligned, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    setTypingLimit(box, maxLength);
    if (rightAligned) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    installKeyFilter(box, KeyFilterKind::Decimal, 0);
    return box;
}

// The list rows come from a lambda that reads the item names anew from the company database
// whenever Atext calls it; the new name and the edit name both use this.
Atext* nameField(const char* name, QWidget* parent)
{
    auto* box = new Atext(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(ItemNameWidth);
    box->setMinimumWidth(300);
    box->setListRows([] { return itemNames(data::companyDb()); });
    return box;
}

} // namespace

// Builds the form, wires the field checks, Enter handling and buttons; nothing is loaded here,
// since the first Form_Activate waits for the first showing.
Frm104ItemMaster::Frm104ItemMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm104ItemMaster"));
    setWindowTitle(QStringLiteral("ITEM..."));
    setProperty("FixedBorder", true);

    Label1_5 = new QLabel(this);
    Label1_5->setObjectName(QStringLiteral("Label1_5"));
    Label1_5->setAlignment(Qt::AlignCenter);
    Label1_5->setAutoFillBackground(true);
    QPalette banner = Label1_5->palette();
    banner.setColor(QPalette::Window, toQColor(BannerColour));
    Label1_5->setPalette(banner);
    QFont bannerFont = Label1_5->font();
    bannerFont.setBold(true);
    Label1_5->setFont(bannerFont);
    // This text is replaced by NewBanner at the first activation, which runs CmdNew_Click because
    // the save tag starts empty.
    Label1_5->setText(QStringLiteral("<<<<   New   Item  Entry   >>>>"));

    TxtIteNO = lockedBox("TxtIteNO", this);
    TxtiteCR = lockedBox("TxtiteCR", this);
    AtxtIteNM = nameField("AtxtIteNM", this);
    // The edit name starts hidden; CHANGEATEXT shows it in place of AtxtIteNM and CmdNew_Click
    // swaps them back.
    AtxtItemED = nameField("AtxtItemED", this);
    AtxtItemED->setNormalBackColor(0x00E0FFFF);
    AtxtItemED->setSelectBackColor(0x00C0E0FF);
    AtxtItemED->hide();
    ComIteGp = new QComboBox(this);
    ComIteGp->setObjectName(QStringLiteral("ComIteGp"));
    ComIteGp->addItems(itemGroups());
    TxtiteRT = numberBox("TxtiteRT", 8, true, this);
    TxtSalRt = numberBox("TxtSalRt", 8, true, this);
    ComIteUN = new QComboBox(this);
    ComIteUN->setObjectName(QStringLiteral("ComIteUN"));
    // The unit may be typed as well as picked; NoInsert keeps a typed unit out of the list, which
    // CmdNew_Click refills from the stored units.
    ComIteUN->setEditable(true);
    ComIteUN->setInsertPolicy(QComboBox::NoInsert);
    ComIteUN->completer()->setCompletionMode(QCompleter::PopupCompletion);
    ComIteUN->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    installKeyFilter(ComIteUN->lineEdit(), KeyFilterKind::ProperCase);
    TxtiteOP = numberBox("TxtiteOP", 5, false, this);
    TxtitMIN = numberBox("TxtitMIN", 5, false, this);
    TxtIteDC = new QLineEdit(this);
    TxtIteDC->setObjectName(QStringLiteral("TxtIteDC"));
    setTypingLimit(TxtIteDC, ItemDescriptionWidth);
    installKeyFilter(TxtIteDC, KeyFilterKind::ProperCase);

    auto* form = new QGridLayout;
    int row = 0;
    // Adds a caption in column 0 and a field spanning `span` columns from column 1, then moves to
    // the next row; rows with two fields are laid out by hand.
    auto add = [&](const char* caption, QWidget* field, int span = 1) {
        form->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0, Qt::AlignRight);
        form->addWidget(field, row, 1, 1, span);
        ++row;
    };
    form->addWidget(new QLabel(QStringLiteral("Item No :"), this), row, 0, Qt::AlignRight);
    form->addWidget(TxtIteNO, row, 1);
    form->addWidget(new QLabel(QStringLiteral("Current Stock :"), this), row, 2, Qt::AlignRight);
    form->addWidget(TxtiteCR, row, 3);
    ++row;
    // Both name boxes share one cell, so whichever is shown takes the name's place.
    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->addWidget(AtxtIteNM);
    names->addWidget(AtxtItemED);
    form->addWidget(new QLabel(QStringLiteral("Item Name :"), this), row, 0, Qt::AlignRight);
    form->addLayout(names, row, 1, 1, 3);
    ++row;
    add("Item Group :", ComIteGp);
    form->addWidget(new QLabel(QStringLiteral("Item Rate :"), this), row, 0, Qt::AlignRight);
    form->addWidget(TxtiteRT, row, 1);
    form->addWidget(new QLabel(QStringLiteral("Sale Rate :"), this), row, 2, Qt::AlignRight);
    form->addWidget(TxtSalRt, row, 3);
    ++row;
    add("Unit :", ComIteUN);
    form->addWidget(new QLabel(QStringLiteral("Opening Stock :"), this), row, 0, Qt::AlignRight);
    form->addWidget(TxtiteOP, row, 1);
    form->addWidget(new QLabel(QStringLiteral("Min Stock :"), this), row, 2, Qt::AlignRight);
    form->addWidget(TxtitMIN, row, 3);
    ++row;
    add("Discription :", TxtIteDC, 3);

    CmdNew = commandButton("CmdNew", QStringLiteral("&N E W"), this);
    CmdSave = commandButton("CmdSave", QStringLiteral("&S A V E"), this);
    CmdEdit = commandButton("CmdEdit", QStringLiteral("&E D I T"), this);
    CmdDelete = commandButton("CmdDelete", QStringLiteral("&D E L E T E"), this);
    CmdExit = commandButton("CmdExit", QStringLiteral("    E &X I T"), this);
    // Delete starts off; showItem enables it only for a loaded item marked deletable.
    CmdDelete->setEnabled(false);
    QHBoxLayout* buttons = buttonRow({CmdNew, CmdSave, CmdEdit, CmdDelete, CmdExit});

    Lbstt = new SpLebal(this);
    Lbstt->setObjectName(QStringLiteral("Lbstt"));
    Lbstt->setCaption({});
    Lbstt->setCaptionStyle(SpLebal::LeftSingleLine);
    Lbstt->setMinimumHeight(Lbstt->sizeHint().height() + 4);

    auto* layout = new QVBoxLayout(this);
    auto* title = titleStrip(QStringLiteral("Item Master"), this);
    title->setObjectName(QStringLiteral("lbpur"));
    layout->addWidget(title);
    layout->addWidget(Label1_5);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(Lbstt);

    // Enter follows this order too; the edit name's Enter goes on to the rate.
    production::setTabOrder({AtxtIteNM, AtxtItemED, ComIteGp, TxtiteRT, TxtSalRt, ComIteUN, TxtiteOP, TxtitMIN,
                             TxtIteDC, CmdSave, CmdNew, CmdEdit, CmdDelete, CmdExit});

    // A field's check runs however the clerk moves on from it to another
    // field, and before a save. Of the two names only the one shown is
    // checked.
    leaves_ = new LeaveActions(this);
    leaves_->add(AtxtIteNM, [this] { return editLayout_ || fieldCheckPasses(AtxtIteNM); });
    // The edit save stores the edit name as typed (another item's name is
    // refused there): only a leave loads the item it names.
    leaves_->add(AtxtItemED, [this] { return !editLayout_ || fieldCheckPasses(AtxtItemED); },
                 LeaveActions::AtSave::Skipped);
    // The rate and unit are checked in both modes.
    leaves_->add(TxtiteRT, [this] { return fieldCheckPasses(TxtiteRT); });
    leaves_->add(ComIteUN, [this] { return fieldCheckPasses(ComIteUN); });
    connect(AtxtIteNM, &Atext::KeyPress, this, &Frm104ItemMaster::AtxtIteNM_KeyPress);
    connect(AtxtItemED, &Atext::KeyPress, this, &Frm104ItemMaster::AtxtItemED_KeyPress);
    // Enter on the rate and unit is handled in eventFilter, and focus entering the edit name's
    // inner box sets the status text; the combo and its line edit are both watched because either
    // may receive the key.
    for (QObject* field : {static_cast<QObject*>(AtxtItemED->textBox()), static_cast<QObject*>(TxtiteRT),
                           static_cast<QObject*>(ComIteUN->lineEdit()), static_cast<QObject*>(ComIteUN)}) {
        field->installEventFilter(this);
    }
    // The units stored drop down as the clerk comes to the unit, not as a
    // message box or the menu gives the caret back; typing stays in the box.
    arrivals_ = new Arrivals(this);
    arrivals_->add(ComIteUN, [this] { ShowComboDropDown(ComIteUN); });
    connect(CmdNew, &QPushButton::clicked, this, &Frm104ItemMaster::CmdNew_Click);
    connect(CmdSave, &QPushButton::clicked, this, &Frm104ItemMaster::CmdSave_Click);
    connect(CmdEdit, &QPushButton::clicked, this, &Frm104ItemMaster::CmdEdit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &Frm104ItemMaster::CmdDelete_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Frm104ItemMaster::CmdExit_Click);
    keepEnterOff({CmdNew, CmdDelete, CmdExit}, CmdSave);

    SetupForm(this);
    EnterToTab::install(this);
    centreWhenShown(this);
}

// The search is created without a parent, so this screen closes it itself; search_ is a QPointer
// and is null once the search has been destroyed.
Frm104ItemMaster::~Frm104ItemMaster()
{
    if (search_) {
        search_->closeSearch();
    }
}

// The mode lives in CmdSave's "Tag" property. CmdEdit_Click sets it to "EDIT", and no method here
// resets it, so a later New still saves through the edit question first.
QString Frm104ItemMaster::saveTag() const
{
    return CmdSave->property("Tag").toString();
}

// When the screen is already visible, the activation runs now; otherwise the first showEvent runs
// it. Either way the handed-over name is filled in.
void Frm104ItemMaster::beginHandOver(QWidget* purchaseScreen)
{
    formTag_ = QStringLiteral("New");
    purchaseScreen_ = purchaseScreen;
    if (isVisible()) {
        Form_Activate();
    }
}

// watching_ makes this run once: a later showing after a hide starts no new entry; later
// activations come through watchActivation.
void Frm104ItemMaster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!watching_) {
        watching_ = true;
        watchActivation();
        Form_Activate(); // the first showing
    }
}

// Only a screen inside an MDI sub-window is watched; as a top-level window it gets Form_Activate
// only from its first showing and from beginHandOver.
void Frm104ItemMaster::watchActivation()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) {
        return;
    }
    lastActive_ = sub;
    watchClerkChanges(this);
    // The screen's activation is its own window becoming the active one
    // after another window of the program; a message box shown over it and
    // gone again is no activation.
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        if (!active) {
            return;
        }
        // Example: lastActive_ is another sub-window and sub becomes active, so returning is true;
        // sub activated again while it is already lastActive_ gives false.
        const bool returning = active == sub && lastActive_ != sub;
        lastActive_ = active;
        // A new item or a change in hand (typed or chosen) is given back as
        // the clerk left it, never begun anew or loaded over.
        if (returning && !screenHoldsChange(this)) {
            Form_Activate();
        }
    });
}

void Frm104ItemMaster::closeEvent(QCloseEvent* event)
{
    // Ending the hand-over here re-enables and focuses a waiting purchase screen even when the
    // window is closed without Exit.
    endHandOver();
    if (search_) {
        search_->closeSearch();
    }
    QWidget::closeEvent(event);
}

bool Frm104ItemMaster::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the rate or unit is always consumed; the focus moves on only when the leave check
    // passes, so a refused value keeps the focus.
    if (isEnter(event)) {
        if (watched == TxtiteRT) {
            if (leaves_->enter(TxtiteRT)) {
                TxtSalRt->setFocus(Qt::TabFocusReason);
                selectAllText(TxtSalRt);
            }
            return true;
        }
        if (watched == ComIteUN->lineEdit() || watched == ComIteUN) {
            if (leaves_->enter(ComIteUN)) {
                TxtiteOP->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        // Enter anywhere else, including the edit name, is passed on untouched.
        return false;
    }
    if (watched == AtxtItemED->textBox() && event->type() == QEvent::FocusIn) {
        Lbstt->setCaption(QStringLiteral("Plese Enter Item Name For Change or Edit"));
    }
    return QWidget::eventFilter(watched, event);
}

// The edit name passes whenever it is not empty, whether or not an item of that name exists; an
// empty one returns false without a message.
bool Frm104ItemMaster::fieldCheckPasses(QWidget* field)
{
    const auto box = [this](ItemField f) { return fieldBox(f); };
    if (field == AtxtItemED) {
        if (AtxtItemED->Text().isEmpty()) {
            return false;
        }
        loadByEditName();
        return true;
    }
    if (field == AtxtIteNM) {
        const QString name = AtxtIteNM->Text();
        // chosen holds only when ListText is not empty and equals the typed text exactly; one
        // extra typed letter makes it false.
        const bool chosen = !AtxtIteNM->ListText().isEmpty() && AtxtIteNM->ListText() == name;
        const auto check = act(Title, [&] { return checkNewItemName(data::companyDb(), name, chosen); });
        // showRefusal returns true when it showed a refusal. The field passes only when the check
        // ran (act gave a result) and showRefusal returned false.
        return check && !showRefusal(Title, *check, box);
    }
    if (field == TxtiteRT) {
        return !showRefusal(Title, checkItemRate(TxtiteRT->text()), box);
    }
    // Any other field is treated as the unit; only the four fields registered with leaves_ reach
    // this method.
    return !showRefusal(Title, checkItemUnit(ComIteUN->currentText()), box);
}

void Frm104ItemMaster::AtxtIteNM_KeyPress(int& keyAscii)
{
    ConvertKeyCase(AtxtIteNM->Text(), keyAscii, UpperCase, nameCase_);
    // Enter moves on only when the name check passes; setting keyAscii to 0 drops the key.
    if (keyAscii == keys::Enter && !leaves_->enter(AtxtIteNM)) {
        keyAscii = 0; // the focus stays
    }
}

void Frm104ItemMaster::AtxtItemED_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter) {
        return;
    }
    // An empty edit name skips the check; in every case the key is dropped and the focus goes to
    // the rate, so Enter never holds the focus here.
    if (!AtxtItemED->Text().isEmpty()) {
        leaves_->enter(AtxtItemED);
    }
    keyAscii = 0;
    TxtiteRT->setFocus(Qt::TabFocusReason);
}

void Frm104ItemMaster::loadByEditName()
{
    const QString name = AtxtItemED->Text();
    const auto found = act(Title, [&] { return loadItemByName(data::companyDb(), name); });
    // found is empty when act failed and holds an empty result when no item has that name; only a
    // found item is shown.
    if (found && *found) {
        showItem(**found);
    }
    // No item of that name: the text stays as the new name of the item
    // being edited.
}

void Frm104ItemMaster::showItem(const LoadedItem& item)
{
    // loaded_ keeps a copy of the whole LoadedItem, which updateItem and deleteItem receive later.
    loaded_ = item;
    const Item& i = item.item;
    TxtIteNO->setText(QString::number(i.number));
    if (AtxtItemED->Text() != i.name) {
        AtxtItemED->setText(i.name);
    }
    ComIteUN->setEditText(i.unit);
    // The rate and stock boxes limit typing to a few digits; what the
    // item holds shows whole, so a save without a change keeps it.
    showWhole(TxtiteRT, figureText(i.rate));
    showWhole(TxtiteOP, figureText(i.opening));
    TxtiteCR->setText(figureText(i.current));
    showWhole(TxtitMIN, figureText(i.minimum));
    showWhole(TxtSalRt, figureText(i.saleRate));
    showWhole(TxtIteDC, i.description);
    // The group falls back to the first entry when the item's group is not in the list.
    ComIteGp->setCurrentIndex(0);
    if (const int group = ComIteGp->findText(i.group); group >= 0) {
        ComIteGp->setCurrentIndex(group);
    }
    CmdDelete->setEnabled(i.deletable);
    leaves_->filledByScreen();
    // Loaded, saved or loaded again after a refusal: the clerk's change of
    // the entry before has ended, and the screen brought back reloads.
    forgetClerkChanges(this);
}

// Unlike showHeldItem, this shows no message when the item is gone: it drops loaded_ and disables
// Delete. A failed act leaves everything as it was.
void Frm104ItemMaster::reloadItem(qint32 number)
{
    const auto found = act(Title, [&] { return loadItem(data::companyDb(), number); });
    if (found && *found) {
        showItem(**found);
    } else if (found) {
        loaded_.reset();
        CmdDelete->setEnabled(false);
    }
}

void Frm104ItemMaster::setBanner(const QString& text)
{
    Label1_5->setText(text);
}

// entry() and the refusals' Name field both go through here, so a save reads the name from
// whichever box is shown.
Atext* Frm104ItemMaster::nameBox() const
{
    return editLayout_ ? AtxtItemED : AtxtIteNM;
}

QWidget* Frm104ItemMaster::fieldBox(ItemField field) const
{
    switch (field) {
    case ItemField::Name: return nameBox();
    case ItemField::Rate: return TxtiteRT;
    case ItemField::Unit: return ComIteUN;
    case ItemField::SaleRate: return TxtSalRt;
    case ItemField::Opening: return TxtiteOP;
    case ItemField::Minimum: return TxtitMIN;
    case ItemField::Group: return ComIteGp;
    case ItemField::Description: return TxtIteDC;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// Values are taken as typed; the item number box is not read, so the proposed number shown is
// never what a save sends.
ItemEntry Frm104ItemMaster::entry() const
{
    ItemEntry e;
    e.name = nameBox()->Text();
    e.group = ComIteGp->currentText();
    e.rate = TxtiteRT->text();
    e.saleRate = TxtSalRt->text();
    e.unit = ComIteUN->currentText();
    e.opening = TxtiteOP->text();
    e.minimum = TxtitMIN->text();
    e.description = TxtIteDC->text();
    return e;
}

void Frm104ItemMaster::Form_Activate()
{
    // Any mode but edit begins a new entry. During a hand-over the handed name is filled in and
    // Edit and Delete are disabled, so only a new item can be made.
    if (saveTag() != QLatin1String("EDIT")) {
        CmdNew_Click();
        if (formTag_ == QLatin1String("New")) {
            AtxtIteNM->setText(globals().NewItemName);
            CmdEdit->setEnabled(false);
            CmdDelete->setEnabled(false);
        }
        return;
    }
    // In edit mode the screen shows the item it holds as it now stands. The
    // selection the screens share is not its own: a purchase screen empties
    // it as it opens and at every New, and an item found by its typed name
    // never was in it. With no item found yet there is nothing to show.
    if (loaded_) {
        showHeldItem(loaded_->item.number);
    }
}

void Frm104ItemMaster::showChosenItem()
{
    showHeldItem(globals().SelectedNo);
}

void Frm104ItemMaster::showHeldItem(qint32 number)
{
    const auto found = act(Title, [&] { return loadItem(data::companyDb(), number); });
    if (!found) {
        return;
    }
    // The number is shown even when no item is found.
    TxtIteNO->setText(QString::number(number));
    if (!*found) {
        // Deleted meanwhile, or no item in the row clicked: the screen holds
        // none, so neither a save nor a delete reaches another item, and
        // coming back says this no more.
        loaded_.reset();
        CmdDelete->setEnabled(false);
        MsgBox(QStringLiteral("Item Not Found....!"), Title, MsgIcon::Critical);
        return;
    }
    showItem(**found);
}

void Frm104ItemMaster::CmdNew_Click()
{
    // The units are re-read from the database on every New.
    ClearTextControls(this);
    forgetClerkChanges(this);
    const auto units = act(Title, [] { return itemUnits(data::companyDb()); });
    ComIteUN->clear();
    if (units) {
        ComIteUN->addItems(*units);
    }
    // Index -1 plus an empty edit text leaves no unit picked, so the unit check sees empty text
    // until the clerk types or chooses one.
    ComIteUN->setCurrentIndex(-1);
    ComIteUN->clearEditText();
    if (const auto number = act(Title, [] { return proposedItemNumber(data::companyDb()); })) {
        TxtIteNO->setText(QString::number(*number));
    }
    // Delete acts only on a loaded item; a new entry has none.
    loaded_.reset();
    CmdDelete->setEnabled(false);
    editLayout_ = false;
    AtxtItemED->hide();
    AtxtIteNM->show();
    AtxtIteNM->setText({});
    leaves_->filledByScreen();
    AtxtIteNM->setFocus();
    setBanner(NewBanner);
}

// Keeps the group, rate and sale rate as they were and resets only the number, unit, description
// and stocks. Dropping loaded_ means nothing can be saved or deleted until an item is chosen or
// named.
void Frm104ItemMaster::CHANGEATEXT()
{
    TxtIteNO->clear();
    editLayout_ = true;
    AtxtIteNM->hide();
    AtxtItemED->show();
    ComIteUN->clearEditText();
    TxtIteDC->clear();
    TxtiteOP->setText(QStringLiteral("0"));
    TxtitMIN->setText(QStringLiteral("0"));
    loaded_.reset();
    CmdDelete->setEnabled(false);
    forgetClerkChanges(this);
}

void Frm104ItemMaster::CmdSave_Click()
{
    // Each field checked before the question.
    if (!leaves_->commitPending()) {
        return;
    }
    const QSqlDatabase db = data::companyDb();
    if (saveTag() == QLatin1String("EDIT")) {
        const Answer answer = MsgBox(QStringLiteral("Want to Save Change ......?.?.?"),
                                     QStringLiteral("EDIT ENTRY SAVE...???"), MsgIcon::None, MsgButtons::YesNo);
        globals().MsgAnswer = static_cast<int>(answer);
        if (answer == Answer::Yes) {
            // After CHANGEATEXT no item is held until the search or the edit name loads one, so an
            // edit save can find nothing here.
            if (!loaded_) {
                MsgBox(QStringLiteral("Item Not Found....!"), Title, MsgIcon::Critical);
                return;
            }
            ItemEntry e = entry();
            const auto box = [this](ItemField f) { return fieldBox(f); };
            // The item's own number goes to the check, so it can tell this item from others; a new
            // save passes 0.
            const auto check = act(Title, [&] { return checkItemSave(db, e, loaded_->item.number); });
            if (!check || showRefusal(Title, *check, box)) {
                return;
            }
            // The rate box shows e.rate as the check left it before the update runs.
            TxtiteRT->setText(e.rate);
            const Outcome o = act(Title, [&] { return updateItem(db, *loaded_, e); });
            if (o.ok()) {
                MsgBox(QStringLiteral(" EDIT ENTRY SAVED...! "), Title);
            }
            // On ChangedByOther the stored item is loaded again, replacing what was typed.
            if (o.ok() || o.kind == Outcome::Kind::ChangedByOther) {
                reloadItem(loaded_->item.number);
            }
            return;
        }
    }
    // Reached in new mode, and in edit mode on any answer but Yes; the new save then asks its own
    // question.
    newItemSave();
}

// A failed check run returns before the rate is written back; a refusal returns after it, so the
// box shows the rate as checked.
void Frm104ItemMaster::newItemSave()
{
    const QSqlDatabase db = data::companyDb();
    ItemEntry e = entry();
    const auto box = [this](ItemField f) { return fieldBox(f); };
    const auto check = act(Title, [&] { return checkItemSave(db, e, 0); });
    if (!check) {
        return;
    }
    TxtiteRT->setText(e.rate);
    if (showRefusal(Title, *check, box)) {
        return;
    }
    if (MsgBox(QStringLiteral("   Save This Entry....!   "), QStringLiteral(" S a v e. .  .   . "), MsgIcon::None,
               MsgButtons::YesNo) != Answer::Yes) {
        MsgBox(QStringLiteral("No Save.."), Title);
        return;
    }
    if (!act(Title, [&] { return addItem(db, e); }).ok()) {
        return;
    }
    MsgBox(QStringLiteral("Record Seved "), Title, MsgIcon::Information);
    // NewItemName is the value a purchase screen reads back after a hand-over.
    globals().NewItemName = e.name;
    // During a hand-over a save closes the screen; otherwise the form is made ready for the next
    // item.
    if (formTag_ == QLatin1String("New")) {
        CmdExit_Click();
    } else {
        CmdNew_Click();
    }
}

// Only one search window exists at a time, and a second Edit only raises it. Every Edit still
// switches to the edit layout, which drops any held item.
void Frm104ItemMaster::CmdEdit_Click()
{
    if (search_) {
        search_->bringToFront();
    } else {
        search_ = new Frm1041ItemEdit;
        connect(search_, &Frm1041ItemEdit::itemChosen, this, [this] {
            // The hand-back: this screen becomes the active one again and
            // loads the chosen item (its activation, run here once).
            auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
            // lastActive_ is set to this sub-window first, so the activation below does not count
            // as a return and cannot load over the chosen item.
            lastActive_ = sub;
            showChosenItem();
            if (sub && sub->mdiArea()) {
                sub->mdiArea()->setActiveSubWindow(sub);
            } else {
                activateWindow();
            }
            AtxtItemED->setFocus();
        });
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        search_->showBeside(sub ? sub->mdiArea() : nullptr);
    }
    CHANGEATEXT();
    CmdSave->setProperty("Tag", QStringLiteral("EDIT"));
    setBanner(EditBanner);
    Lbstt->setCaption(QStringLiteral("Edit mode, To Save Change Press SAVE"));
}

// Delete needs a held item; its button is also disabled whenever none is held or the item is not
// deletable.
void Frm104ItemMaster::CmdDelete_Click()
{
    if (!loaded_) {
        return;
    }
    const Answer answer = MsgBox(QStringLiteral("Want to Delete Item Entry......?.?.?"),
                                 QStringLiteral("DELETE ENTRY. . . .  .???"), MsgIcon::None, MsgButtons::YesNo);
    globals().MsgAnswer = static_cast<int>(answer);
    if (answer != Answer::Yes) {
        return;
    }
    const Outcome o = act(Title, [&] { return deleteItem(data::companyDb(), *loaded_); });
    if (o.ok()) {
        MsgBox(QStringLiteral("Deleted..."), Title);
        CmdDelete->setEnabled(false);
        CmdNew_Click();
    } else if (o.kind == Outcome::Kind::ChangedByOther) {
        // The stored item is shown again so the clerk sees it as it now stands before deciding
        // again.
        reloadItem(loaded_->item.number);
    }
}

// Runs once per hand-over: clearing formTag_ makes a later call, such as closeEvent after Exit,
// return at the top.
void Frm104ItemMaster::endHandOver()
{
    if (formTag_ != QLatin1String("New")) {
        return;
    }
    formTag_.clear();
    // The purchase screen may be gone by now; the QPointer is then null and only the tag is
    // cleared.
    if (purchaseScreen_) {
        purchaseScreen_->setEnabled(true);
        purchaseScreen_->activateWindow();
        purchaseScreen_->setFocus(Qt::OtherFocusReason);
    }
    purchaseScreen_.clear();
}

void Frm104ItemMaster::CmdExit_Click()
{
    endHandOver();
    signin::closeScreen(this);
}

} // namespace mb::production
