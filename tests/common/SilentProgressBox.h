#pragma once

#include "util/PromptService.h"

// A progress box that keeps what it is told, shows nothing and is never
// cancelled; a test overrides what it watches.
class TSilentProgressBox : public TProgressBox
{
public:
    QString Caption() const override { return {}; }
    void SetCaption(const QString &) override {}
    QString Text() const override { return {}; }
    void SetText(const QString &) override {}
    int Max() const override { return m_max; }
    void SetMax(int max) override { m_max = max; }
    int Position() const override { return m_position; }
    void SetPosition(int position) override { m_position = position; }
    void ProcessMessages() override {}
    bool Cancelled() const override { return false; }

private:
    int m_max = 100;
    int m_position = 0;
};
