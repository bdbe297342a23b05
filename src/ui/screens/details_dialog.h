#pragma once
// The frame that the details dialogs of a package and of an installed application share:
// a header with an icon, the name and a second line under it, rows of caption and value,
// a "Description" and a "Website" section, and a "Close" button at the bottom; the
// details that WinGet knows of a package, read in the background; and the website shown
// as one safe link or as plain text. The dialog opens as wide as its texts need, within
// the screen's available width: a name, second line, value or website too long for that
// ends in "…", with the whole text as tooltip. GUI thread only.

#include "core/app_details_fetcher.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace keelgate {

class ElidedLabel;
class LinkLabel;
class ThreadRunner;

class DetailsDialog : public QDialog {
    Q_OBJECT
public:
    // What the frame shows, its texts already translated by the dialog.
    struct Frame {
        QString window_title;
        QSize size;
        QPixmap icon;
        QString name;
        QString subtitle;
        QString description_caption;
        QString website_caption;
        QString close_caption;
        // The logger and the line ("...: %s", the error) for a link the browser could not open.
        QString logger;
        const char* link_failure_line = "";
    };

    QLabel* description_label() const { return description_label_; }
    LinkLabel* website_label() const { return website_label_; }
    // True while WinGet's details are being read.
    bool is_loading() const { return !runner_.isNull(); }

    // Opens at the width its texts need (at least the first size), never wider than the
    // available width of its screen.
    void setVisible(bool visible) override;

protected:
    DetailsDialog(const Frame& frame, QWidget* parent);

    // A row of caption and value under the header, below those added before; returns the
    // value's label.
    ElidedLabel* add_info_row(const QString& caption, const QString& value);
    // Shows a website in the website label: one link, the address escaped as its target
    // and its text, for an http or https address; anything else as plain text that opens
    // nothing.
    void show_website(const QString& address);

    // Reads WinGet's details of `package_id` in the background; on_details_fetched()
    // follows, with nothing when they could not be read. The outcome of a read that ends
    // after the dialog is dropped.
    void fetch_winget_details_of(const QString& package_id);
    virtual void on_details_fetched(const std::optional<AppDetails>& details) = 0;

private:
    void open_link(const QString& link);

    QString logger_;
    const char* link_failure_line_;
    QPointer<ThreadRunner> runner_;
    QVBoxLayout* rows_ = nullptr;
    QLabel* description_label_ = nullptr;
    LinkLabel* website_label_ = nullptr;
    int first_width_ = 0;
    bool fitted_ = false;
};

}  // namespace keelgate
