#include "masters/production/screens/MasterScreens.h"

#include "common/screens/ControlSupport.h"
#include "common/screens/SpLebal.h"

#include <QLineEdit>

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
