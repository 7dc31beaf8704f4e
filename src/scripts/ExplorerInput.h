#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Something a player could do in a script's picture that its hot areas do not show: type an
// answer, click a solution, or wait for a clock. The story explorer plays these; the game never
// asks for them.
struct ExplorerInput {
    struct Click {
        int x = 0, y = 0;
    };

    std::size_t erase = 0;     // Backspaces first, for what is typed already
    std::string typed;         // then these keys and Enter; nothing when empty
    std::vector<Click> clicks; // then these, in order
    unsigned waitMs = 0;       // then this long with the mouse left alone

    static ExplorerInput Typing(std::size_t erase, std::string typed)
    {
        ExplorerInput input;
        input.erase = erase;
        input.typed = std::move(typed);
        return input;
    }
    static ExplorerInput Waiting(unsigned ms)
    {
        ExplorerInput input;
        input.waitMs = ms;
        return input;
    }
};

using ExplorerInputs = std::vector<ExplorerInput>;
