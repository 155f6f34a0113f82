#pragma once
// The Print of a print preview, pressed as a clerk would.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QString>
#include <QTimer>

namespace mb::test {

// Presses Print in the print preview once it is open and accepts the print
// dialog that Print opens; closes the preview when it has no Print.
// `openedOn` (when given) gets the printer the preview opened on.
inline void printFromThePreview(QString* openedOn = nullptr, int tries = 100)
{
    QTimer::singleShot(50, [openedOn, tries] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            if (tries > 0) {
                printFromThePreview(openedOn, tries - 1);
            }
            return;
        }
        if (openedOn != nullptr) {
            *openedOn = preview->printer()->printerName();
        }
        QTimer::singleShot(200, [preview] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog != preview) {
                dialog->accept();
            }
        });
        for (QAction* a : preview->findChildren<QAction*>()) {
            if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Print")) {
                a->trigger();
                return;
            }
        }
        preview->reject();
    });
}

} // namespace mb::test
