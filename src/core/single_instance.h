#pragma once
// One running copy of the program per data folder, as users expect of a program that
// stays in the notification area: two copies on one data folder would undo each other's
// writes (a favourite removed by one brought back by the other) and remove each other's
// temporary files.
//
// The claim is a lock file in the data folder (QLockFile, "keelgate.lock"): it holds the
// process id, so a claim left by a copy that was killed is taken over by the next start.
// The copy that holds it listens on a local socket whose name is derived from the user
// and the data folder's path; a later start asks it there to bring its window to the
// front and then ends. Nothing of this writes into the data folder but the lock file of
// the copy that claims it.
//
// GUI thread only; the application object must exist (the socket's answers come through
// its event loop).

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace keelgate {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // This copy holds the claim and answers later starts.
        Claimed,
        // Another copy holds it and was asked to bring its window to the front: end this one.
        HandedOver,
        // Another copy holds it but did not answer within the wait: end this one.
        Unanswered,
        // The claim could not be made (the lock file cannot be written, see error()): the
        // program runs without it.
        Unclaimed,
    };

    // How long claim() waits by default for the running copy's answer. It answers from
    // its event loop, which may still be busy with its own start.
    static constexpr int kDefaultWaitMs = 30000;

    explicit SingleInstance(const QString& data_dir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Claims the data folder, or, when another copy holds the claim, asks that copy to
    // show its window. Retries within `wait_ms` while the copy holding the claim does not
    // answer (it may be ending, and then the claim is free soon).
    Outcome claim(int wait_ms = kDefaultWaitMs);
    // Gives the claim up (the lock file removed, the socket closed). Also done by the
    // destructor.
    void release();
    bool is_claimed() const { return claimed_; }
    // Why the last claim() gave Unclaimed, or why this copy cannot be asked to show its
    // window (the socket could not be opened); empty otherwise.
    QString error() const { return error_; }

    // The socket's name for a data folder: the same for every copy of one user on one
    // data folder, different for another folder or another user.
    static QString server_name(const QString& data_dir);
    // The lock file's name in the data folder.
    static QString lock_file_name();

Q_SIGNALS:
    // A later start asked for the window (emitted after the answer was sent).
    void show_requested();

private:
    // Asks the copy holding the claim to show its window; true once it answered.
    bool ask_running_copy(int wait_ms);
    void listen();
    void on_new_connection();

    QString data_dir_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
    bool claimed_ = false;
    QString error_;
};

}  // namespace keelgate
