#pragma once
// The backup screen: the open company database into a password-protected
// archive in a folder the user picks.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mb::signin {

class frmBackUp : public QWidget {
    Q_OBJECT
public:
    explicit frmBackUp(QWidget* parent = nullptr);

    QLineEdit* Dir1;          // the target folder
    QPushButton* cmdFolder;   // chooses it
    QPushButton* cmdBackUp;
    QPushButton* cmdexit;
    QLabel* lblResult;        // where the last archive went

public slots:
    void cmdFolder_Click();
    void cmdBackUp_Click();
    void cmdexit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    // The company database this backup was opened for.
    QString companyPath_;
};

} // namespace mb::signin
