// Hiding the selection on the library's hidden layer (39).
#pragma once

void HideSelectedObjects();
