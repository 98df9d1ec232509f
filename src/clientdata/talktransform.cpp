/*
 * Gives a name its table form by mirroring letters in a by-value copy when the service type is 0.
 */
#include "clientdata/talktransform.h"

#include "base/clientinfo.h"
#include "base/msgstringtable.h"

std::string TalkTableName(std::string name) {
    if (g_serviceType == 0) MirrorLetters(name);
    return name;
}
