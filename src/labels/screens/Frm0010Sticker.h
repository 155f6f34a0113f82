#pragma once
// Sticker Printing: the five text lines of a sticker, the running numbers,
// the five setting slots and the layout frame; "S H O W" writes the sheet
// and shows it in the report viewer.

#include "labels/Stickers.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mb {
class Atext;
}

namespace mb::labels {

class Frm0010Sticker : public QWidget {
    Q_OBJECT
public:
    explicit Frm0010Sticker(QWidget* parent = nullptr);

    Atext* Atxt[5];
    QCheckBox* Check1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* TxNos;
    QLabel* lb2;
    QGroupBox* SlotFrame;
    QRadioButton* OPss[5];
    QGroupBox* Frame1;
    QLineEdit* TxSp;
    QLineEdit* TxCol;
    QLineEdit* TxRow;
    QLineEdit* TxBlank;
    QLineEdit* TxMaxFLenth;
    QGroupBox* FieldFrame;
    QRadioButton* OPF[5];
    QRadioButton* Op[2];
    QPushButton* CmdSave;
    QPushButton* JeweledButton1;
    QPushButton* JBshow;
    QPushButton* CmdExit;

    // The selected setting slot, 1 to 5.
    int selectedSlot() const;
    // The layout as the fields show it.
    StickerLayout layout() const;

public slots:
    void CmdSave_Click();
    void JeweledButton1_Click();
    void JBshow_Click();
    void CmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSlot(int slot);
    void showLayout(const StickerLayout& l);
    void updateCount();
    void updateSize();
    void updateCountBox();
    void showFieldCount();

    bool centred_ = false;
};

} // namespace mb::labels
