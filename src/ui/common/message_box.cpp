#include "ui/common/message_box.h"

#include <QPointer>
#include <QWidget>

namespace keelgate {

QMessageBox::StandardButton show_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton default_button, const QString& details) {
    // On the heap and guarded: a box on the stack would be deleted twice if its parent
    // went away while it is open.
    const QPointer<QWidget> host(parent);
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    if (default_button != QMessageBox::NoButton) box->setDefaultButton(default_button);
    if (!details.isEmpty()) box->setDetailedText(details);
    const int answer = box->exec();
    if (!box || (parent && !host)) return QMessageBox::NoButton;
    delete box.data();
    return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace keelgate
