#pragma once

// Shows the busy mouse pointer while an object of this class lives, so that it
// goes also when the work ends early. Scopes may nest.
class TBusyCursor
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
    // Only a program with windows has a pointer to change.
    bool m_shown = false;
};
