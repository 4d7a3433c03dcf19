// Free functions of the interface library, answered by the host session that is open.
#include "host/host.h"

zvapi::ITransferService* GetTransferService() { return host::Host::Current(); }
zvapi::ITestsService* GetTestsService() { return host::Host::Current(); }
zvapi::IApplication* GetZelvraApplication() { return host::Host::Current(); }
