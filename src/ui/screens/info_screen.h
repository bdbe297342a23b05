#pragma once
// The about page of the main window: the program's logo, name and version, what it
// does, three links to the maker's web site, and the rights notice. Built once; it
// changes nothing afterwards and keeps no state.

#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLayout;
class QVBoxLayout;

namespace keelgate {

// One card of the page, with a title label first when `title` is not empty.
class InfoSection : public QFrame {
    Q_OBJECT
public:
    explicit InfoSection(const QString& title, QWidget* parent = nullptr);

    void add_widget(QWidget* widget);
    void add_layout(QLayout* layout);

private:
    QVBoxLayout* layout_ = nullptr;
};

class InfoScreen : public QWidget {
    Q_OBJECT
public:
    explicit InfoScreen(QWidget* parent = nullptr);

    // The three pages the link buttons open.
    static QString _website_url();
    static QString _release_notes_url();
    static QString _support_url();
    // "resources/icons/logo.png" beside the program, absolute, links resolved.
    static QString _logo_path();
    // The identity card's picture: the image at `path` fitted into 48 x 48 keeping its
    // aspect ratio, or null when `path` is no regular file or no readable image.
    static QPixmap _load_logo(const QString& path);

private:
    InfoSection* build_identity_section();
    InfoSection* build_about_section();
    InfoSection* build_links_section();
    InfoSection* build_footer_section();
    void open_url(const QString& url);
};

}  // namespace keelgate
