// Control painting. Holds no data: all state is in the registry.
#pragma once

class SkinPainter { };
