// The operations the application calls to read and change skinned controls. Holds no
// data: all state is in the registry.
#pragma once

class SkinControls { };
