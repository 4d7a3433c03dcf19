// Laying the sheets of a specification out in a new fragment (22).
#pragma once

void DecomposeSpecification();
