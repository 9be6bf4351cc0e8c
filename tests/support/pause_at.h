// Holds this workstation at one of the program's pause points (core/pause_points.h): while the
// object lives, the first time the program reaches `point` it runs `action` there, and goes on
// when the action returns. The action typically starts another workstation and waits until it
// waits for this one. Objects for different points may live at once.
#pragma once

#include "core/pause_points.h"

#include <functional>
#include <map>
#include <utility>

class PauseAt {
public:
    PauseAt(PausePoint point, std::function<void()> action)
        : m_point(point)
    {
        s_actions[point] = std::move(action);
        g_Pause_Hook = &reached;
    }
    ~PauseAt()
    {
        s_actions.erase(m_point);
        if (s_actions.empty())
            g_Pause_Hook = nullptr;
    }
    PauseAt(const PauseAt&) = delete;
    PauseAt& operator=(const PauseAt&) = delete;

private:
    static void reached(PausePoint point)
    {
        const auto found = s_actions.find(point);
        if (found == s_actions.end() || !found->second)
            return;
        const std::function<void()> action = std::exchange(found->second, {});
        action();
    }

    PausePoint m_point;
    static inline std::map<PausePoint, std::function<void()>> s_actions;
};
