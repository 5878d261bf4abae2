#pragma once

/** What the multi manager shows on the multi page while one is registered: a single part
    field, the state of the Commit button, and the list of multis once dumps or names arrived.
    The page registers with MultiManager::setPage and leaves before it is destroyed. */
class MultiEditorView
{
public:
    virtual ~MultiEditorView() = default;

    virtual void setPartControl (int part, int field, int value) = 0;
    virtual void setCommitEnabled (bool shouldBeEnabled) = 0;
    virtual void repaintList() = 0;
};
