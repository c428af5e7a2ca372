#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

// A real print queue server for a test: a private cupsd of the test's own, its configuration,
// spool and socket in a temporary folder, reached by setting CUPS_SERVER to socket(). Queues are
// added with lpadmin; their devices may be files ("FileDevice Yes").

namespace fixtures {

inline QString CupsTool(const char* name) {
    QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            QLatin1String(name), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

class PrivateCups {
  public:
    ~PrivateCups() {
        if (m_cupsd && m_cupsd->state() == QProcess::Running) {
            m_cupsd->terminate();
            if (!m_cupsd->waitForFinished(10000))
                m_cupsd->kill();
        }
    }

    // The folder of its files; "out" in it takes the jobs of file devices.
    QString path() const { return m_dir.path(); }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

    // Starts cupsd and waits until it answers; false when it cannot run on this machine.
    bool start() {
        if (!m_dir.isValid())
            return false;
        const QDir dir(m_dir.path());
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out"})
            dir.mkpath(QLatin1String(sub));
        // The filters run as an unprivileged user and write the job file.
        for (const char* open : {"tmp", "out"})
            QFile::setPermissions(dir.filePath(QLatin1String(open)),
                                  QFileDevice::Permissions(0x7777));
        QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7755));
        const auto writeConfig = [&dir](const QString& name, const QString& text) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(text.toUtf8());
            return true;
        };
        if (!writeConfig(QStringLiteral("cups-files.conf"),
                         QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                        "CacheDir %1/cache\nStateDir %1/state\n"
                                        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                        "PageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                        "FileDevice Yes\n")
                             .arg(m_dir.path())) ||
            !writeConfig(QStringLiteral("cupsd.conf"),
                         QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                        "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                                        "Allow all\n</Location>\n<Policy default>\n<Limit All>\n"
                                        "Order deny,allow\n</Limit>\n</Policy>\n")
                             .arg(socket())))
            return false;

        m_cupsd = std::make_unique<QProcess>();
        m_cupsd->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_cupsd->start(CupsTool("cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"),
                        dir.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                        dir.filePath(QStringLiteral("cups-files.conf"))});
        bool running = m_cupsd->waitForStarted(5000);
        for (int i = 0; running && i < 100 && !run("lpstat", {QStringLiteral("-r")}); ++i) {
            QThread::msleep(100);
            running = m_cupsd->state() == QProcess::Running;
        }
        return running && run("lpstat", {QStringLiteral("-r")});
    }

    // Runs a CUPS command (lpadmin, lpstat, cupsdisable...) against this server.
    bool run(const char* program, const QStringList& arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket());
        p.setProcessEnvironment(env);
        p.start(CupsTool(program), arguments);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    // Adds an enabled queue (`enabled` false: stopped) for the device with the PPD.
    bool addQueue(const QString& name, const QString& device, const QString& ppd,
                  bool enabled = true) const {
        QStringList arguments{QStringLiteral("-p"), name};
        if (enabled)
            arguments << QStringLiteral("-E");
        arguments << QStringLiteral("-v") << device << QStringLiteral("-P") << ppd;
        return run("lpadmin", arguments);
    }

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_cupsd;
};

}  // namespace fixtures
