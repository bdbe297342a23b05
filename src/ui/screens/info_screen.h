#pragma once
// The about page of the main window: the program's logo, name and version, what it
// does, three links to the maker's web site, and the rights notice. Built once; it
// changes nothing afterwards and keeps no state.

#include <QString>
#include <QWidget>

namespace keelgate {

class Card;

class InfoScreen : public QWidget {
    Q_OBJECT
public:
    explicit InfoScreen(QWidget* parent = nullptr);

private:
    Card* build_identity_section();
    Card* build_about_section();
    Card* build_links_section();
    Card* build_footer_section();
    void open_url(const QString& url);
};

}  // namespace keelgate
