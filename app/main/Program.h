#pragma once

#include <QStringList>

#include <memory>

class TData;
class TPromptService;
class TRecMainForm;

// The program as the user gets it: the data module, the prompt service and
// every window library's registration, then the main window. main() makes one
// and runs the event loop; the program tests make one with the scripted
// prompt service. Everything it registers is taken back when it goes.
class TProgram {
public:
    // prompts stays the caller's and must outlive the program; arguments are
    // the command line without the program's own name.
    TProgram(TPromptService &prompts, const QStringList &arguments);
    ~TProgram();
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    [[nodiscard]] TData &Data() const;
    [[nodiscard]] TRecMainForm &MainForm() const;
    // Shows the main window and runs the event loop until the main window
    // closes; the program's exit code.
    int Exec();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
