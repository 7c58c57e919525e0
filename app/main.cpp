#include "app/start_up.h"

#include <cstdlib>

int main() { std::exit(startUp()); }
