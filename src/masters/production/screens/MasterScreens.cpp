#include "masters/production/screens/MasterScreens.h"

#include "common/screens/ControlSupport.h"
#include "common/screens/ScreenProcedures.h"
#include "common/screens/SpLebal.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace mb::production {

SpLebal* titleStrip(const QString& caption, QWidget* parent)
{
    auto* strip = new SpLebal(parent);
    strip->setObjectName(QStringLiteral("Label2"));
    strip->setCaption(caption);
    strip->setCaptionStyle(SpLebal::CenteredSingleLine);
    strip->setView3D(SpLebal::Raised);
    QFont f = strip->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    strip->setFont(f);
    strip->setMinimumHeight(strip->sizeHint().height() + 8);
    return strip;
}

namespace {

class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* screen = static_cast<QWidget*>(watched);
            // After the show: an MDI frame takes its size only then.
            QTimer::singleShot(0, screen, [screen] { CenterForm(screen); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreWhenShown(QWidget* screen)
{
    screen->installEventFilter(new CentreOnFirstShow(screen));
}

void enterPressesButtons(QWidget* screen)
{
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        b->setAutoDefault(true);
    }
}

void setTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        QWidget* target = control;
        if (auto* box = qobject_cast<TextBoxControl*>(control)) {
            target = box->textBox();
        }
        if (previous) {
            QWidget::setTabOrder(previous, target);
        }
        previous = target;
    }
}

} // namespace mb::production
