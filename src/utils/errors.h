#pragma once
// The error that file-system and operating-system failures raise to the callers
// that are meant to see them (settings save, log set-up, favourites export, ...).

#include <QString>
#include <stdexcept>

namespace keelgate {

class OsError : public std::runtime_error {
public:
    explicit OsError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    // The text shown in log placeholders: the error's own message.
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// "[Errno N] <strerror>: '<path>'" for the last C library error, in the usual OS-error form.
QString os_error_text(int errno_value, const QString& path = {});

}  // namespace keelgate
