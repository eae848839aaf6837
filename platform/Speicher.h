#pragma once
// How the C library's allocator keeps the memory the program frees. Set once
// at the start of a program, before anything larger is allocated.
//
// Opening a project frees the previous one, often as large. Memory handed
// back to the system has to be mapped and cleared again, page by page, for
// the next; kept, it serves the next project as it is.
void SpeicherEinrichten();
