/*
 * Holds the one ListServices object that all callers share.
 */
#include "lists/list_services.h"

ListServices& listServices()
{
    static ListServices services;
    return services;
}
