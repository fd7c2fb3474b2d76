#include "platform/RuntimeData.h"

std::string ExeFolder;
