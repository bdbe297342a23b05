#pragma once
// Web pages in the user's default browser, for every screen that links to one: the
// maker's pages (about screen, donation card) and the pages a package names.

#include <QString>

#include <optional>

namespace keelgate {

// Hands an http or https address to the default browser without waiting for it. Returns
// nothing once the browser was started, else why not (another kind of address, or the
// system's error text); the caller logs it in its own words and shows nothing.
std::optional<QString> open_web_page(const QString& url);

// The address of a page on the maker's web site (the host of the update feed), `path`
// starting with "/": maker_page_url("/support/").
QString maker_page_url(const QString& path);

}  // namespace keelgate
