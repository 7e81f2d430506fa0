#pragma once

struct TWindowSlots;

// Fills the slots of the document dialog and the print options, and reads the
// print settings so that printing before any print dialog keeps the stored margins.
void RegisterDocumentWindows(TWindowSlots &slots);
