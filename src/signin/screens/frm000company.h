#pragma once
// The company master: correction of the open company's record, and new
// company-and-year rows (each with its folder and database).

#include "signin/Companies.h"

#include <QWidget>
#include <optional>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace mb {
class Atext;
}

namespace mb::signin {

class frm000company : public QWidget {
    Q_OBJECT
public:
    explicit frm000company(const QString& dataFolder, QWidget* parent = nullptr);

    // Fields by control name: Atext1 ... Atext28 (see the field table in the
    // source), the two period pickers, the list and the buttons.
    mb::Atext* Atext[29] = {};
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QListWidget* List1;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdExit;

    bool editMode() const;

public slots:
    void List1_Click();
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadList();
    // Shows a loaded company, in edit mode.
    void showCompany(const CompanyRecord& rec);
    // Puts the caret in the box a refused save names.
    void focusRefused(const Outcome& refused);

    QString dataFolder_;
    // The company being corrected, as loaded (edit mode only).
    std::optional<CompanyEdit> edit_;
    bool centred_ = false;
};

} // namespace mb::signin
