#pragma once

#include <utility>

// A command that ends early ends whole: what closes its work (an update
// bracket, a model's reset, the marks that say a document changed, the
// dialog it ends) runs whatever ended the work, a return or a refused
// allocation thrown out of it. The end runs in a handler, not in a destructor,
// so an end refused memory in turn throws on in place of the first refusal
// rather than ending the program.
template <typename Work, typename End>
void RunThenEnd(Work &&work, End &&end)
{
    try {
        std::forward<Work>(work)();
    } catch (...) {
        std::forward<End>(end)();
        throw;
    }
    std::forward<End>(end)();
}
