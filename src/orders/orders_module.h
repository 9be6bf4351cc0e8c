// The order windows of wreaths and sacrifices, registered by their window keys.
#pragma once

void MDL_Install_Orders();
