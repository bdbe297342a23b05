// Web pages opened in the user's default browser, and the addresses of the maker's pages.

#include "core/web_browser.h"

#include "core/app_update_checker.h"
#include "platform/platform.h"

#include <QUrl>

namespace keelgate {

std::optional<QString> open_web_page(const QString& url) {
    // Only web addresses reach the browser: nothing that the system would run as a
    // program or a file, and nothing that reads as an option of the opener.
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return QStringLiteral("not a web address: '%1'").arg(url);
    }
    const platform::BrowserLaunch launch =
        platform::open_in_browser(address.toString(QUrl::FullyEncoded).toStdU16String());
    if (launch.ok) return std::nullopt;
    return QString::fromStdU16String(launch.error);
}

QString maker_page_url(const QString& path) {
    QString host = app_update_checker::update_host();
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + path;
}

}  // namespace keelgate
