// The specification-column calculator (34).
#pragma once

void SpcColumnsHandlingCommand();
