#pragma once

// Keeps a handler that waits (and so processes messages) from running again inside its own
// wait. The flag belongs to the handler's owner:
//     ReentryGuard g(m_busy);
//     if (!g)
//         return;
class ReentryGuard
{
public:
    explicit ReentryGuard(bool &busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~ReentryGuard()
    {
        if (m_entered)
            m_busy = false;
    }
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;

    explicit operator bool() const { return m_entered; }

private:
    bool &m_busy;
    bool m_entered;
};
