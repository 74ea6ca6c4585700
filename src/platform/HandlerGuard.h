#pragma once

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

// Runs a handler so that no exception crosses Qt: an uncaught error ends the handler and is shown
// in the application's default error box. Returns false when the handler was ended that way.
class HandlerGuard
{
public:
    static bool run(const std::function<void()> &handler);

    // The text of the error in flight, for a catch block.
    static QString describeCurrentException();
};

// Wraps a handler for connect(): connect(b, &QPushButton::clicked, this, guarded([this] { ... })).
// A handler that takes no arguments ignores the signal's.
template <typename F> auto guarded(F &&f)
{
    return [f = std::forward<F>(f)](auto &&...args) {
        HandlerGuard::run([&] {
            if constexpr (std::is_invocable_v<const F &, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}
