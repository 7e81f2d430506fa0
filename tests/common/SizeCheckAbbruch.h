#pragma once

#include "LocalServers.h"

#include "util/PromptService.h"

#include <QFile>
#include <QTimer>

// While it lives, "Abbruch" is clicked in the scripted progress box once the
// server of LocalServers::sizeStallingFtpPort() was asked for a size, which it
// never answers: the Abbruch stops an upload's size check.
class TSizeCheckAbbruch
{
public:
    explicit TSizeCheckAbbruch(TScriptedPromptService &prompts)
        : m_prompts(prompts), m_log(LocalServers::sizeStallingFtpCommandLog()), m_logged(m_log.size())
    {
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (!m_log.open(QIODevice::ReadOnly))
                return;
            if (m_log.readAll().mid(m_logged).contains("SIZE\n"))
                m_prompts.CancelProgressAt(0);
            m_log.close();
        });
        m_watch.start(20);
    }
    ~TSizeCheckAbbruch() { m_prompts.CancelProgressAt(-1); }
    TSizeCheckAbbruch(const TSizeCheckAbbruch &) = delete;
    TSizeCheckAbbruch &operator=(const TSizeCheckAbbruch &) = delete;

private:
    TScriptedPromptService &m_prompts;
    QFile m_log;
    qint64 m_logged;
    QTimer m_watch;
};
