// Window skinning and control creation. Holds no data: all state is in the registry.
#pragma once

class SkinEngine { };
