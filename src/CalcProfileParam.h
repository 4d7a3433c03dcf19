// Mass and inertia properties of a closed profile, written as a table (25).
#pragma once

void CalcProfileParam();
