/*
 * Grows a waypoint's link list, which can invalidate references into Links().
 */
#include "nav/Waypoint.h"

void Waypoint::AppendLink(const WaypointLinkRecord* record)
{
    if (record != nullptr) links_.emplace_back(record);
}
