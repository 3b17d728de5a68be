#pragma once
// What the dispatch screen's selection, "삭  제" and "이  동" may do with a
// row of a panel's queue, decided from the queue and the panel's link.
#include "foundation/dispatch_queue.h"

struct ProgramState;

// Whether row n's dispatch request has gone unanswered past " 통신  ERROR ":
// the row is "전송" and the link's pending request is that row's "RES1"
// request, sent more than three times.
bool RequestFailed(const DispatchQueue& queue, const PanelLink& link, int n);

enum class SelectRefusal {
    None,
    Heading,  // not a row (the heading cell): nothing happens
    Empty,    // the row holds no load
    Busy,     // "금회" or "전송", unless its request failed or the panel is silent
};
// panelSilent: the panel has sent nothing for a while, so the clerk may
// settle its loads that are sent, batching or reserved.
SelectRefusal CheckSelection(const DispatchQueue& queue, const PanelLink& link, int index,
                             bool panelSilent = false);

// Whether the clerk settles row n by saying whether the panel batched it:
// held for checking ("확인"), or sent, batching or reserved on a silent panel.
bool ClerkSettles(const DispatchQueue& queue, int row, bool panelSilent);

// The selected row, or 0 when none is selected or the selected row is empty.
int SelectedLoad(const DispatchQueue& queue);

enum class DeleteAction {
    Remove,         // status "": removed here
    CancelAtPanel,  // "예약": a cancellation is handed to the panel
    Wait,           // "예약" while another request waits for the panel: refused
    AskThenRemove,  // its request failed: removed if the operator agrees
    AskBatched,     // "확인", or sent, batching or reserved on a silent panel: the
                    // operator says whether the panel batched it
    Nothing,        // "금회", or "전송" still answered
};
DeleteAction DeleteActionFor(const DispatchQueue& queue, const PanelLink& link, int row,
                             bool panelSilent = false);

enum class MoveAction {
    Move,            // to the end of the queue
    RefuseReserved,  // "예약" loads are only deleted
    RefuseHeld,      // "확인" loads are settled with "삭  제"
    Stay,            // "금회" or "전송": the panel's reports find a load by its row
};
MoveAction MoveActionFor(const DispatchQueue& queue, int row);
// Takes row n out, closes the gap and puts it behind the last load.
void MoveToEnd(DispatchQueue& queue, int row);

// Whether either panel's queue holds a load (the screen may not close then).
bool LoadsQueued(const ProgramState& state);
