// The settings globals as a test found them, put back afterwards.
#pragma once

#include "core/globals.h"

// Copies the eight settings globals when it is constructed, so an instance must exist before a
// test changes them; the copies go back only when restore() is called, not on destruction.
struct SettingsGlobals {
    QString server = g_ServerName, uid = g_Server_UID, pwd = g_Server_PWD, instance = g_Server_Instance,
            engine = g_Server_Engine, data = g_Path_Data, machine = g_Server_Machine, computer = g_Name_Com;
    void restore() const
    {
        g_ServerName = server;
        g_Server_UID = uid;
        g_Server_PWD = pwd;
        g_Server_Instance = instance;
        g_Server_Engine = engine;
        g_Path_Data = data;
        g_Server_Machine = machine;
        g_Name_Com = computer;
    }
};
