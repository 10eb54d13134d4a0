// A receiver of commands (menus, soft keys, toolbar, accelerators) with its update handlers.
#pragma once

class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // True when this target handles the command (it has then run it).
    virtual bool OnCommand(unsigned commandId) = 0;
    // True when this target has an update handler for the command; enabled tells its answer.
    virtual bool OnUpdateCommand(unsigned commandId, bool& enabled) const {
        (void)commandId;
        (void)enabled;
        return false;
    }
};
