// Holds this workstation at one of the program's pause points (core/pause_points.h): while the
// object lives, the first time the program reaches `point` it runs `action` there, and goes on
// when the action returns. The action typically starts another workstation and waits until it
// waits for this one.
#pragma once

#include "core/pause_points.h"

#include <functional>
#include <utility>

class PauseAt {
public:
    PauseAt(PausePoint point, std::function<void()> action)
    {
        s_point = point;
        s_action = std::move(action);
        g_Pause_Hook = &reached;
    }
    ~PauseAt()
    {
        g_Pause_Hook = nullptr;
        s_action = {};
    }
    PauseAt(const PauseAt&) = delete;
    PauseAt& operator=(const PauseAt&) = delete;

private:
    static void reached(PausePoint point)
    {
        if (point != s_point || !s_action)
            return;
        const std::function<void()> action = std::exchange(s_action, {});
        action();
    }

    static inline PausePoint s_point{};
    static inline std::function<void()> s_action;
};
