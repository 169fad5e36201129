#pragma once
// The link element of graph code blocks: a box does its own action, then
// hands the run on through its output pin to whatever box listens there.
// A chain of boxes thus answers true only when every box acted and the last
// one has an output pin. A box owns neither pin.

class IOrviCodeBlockContext;

class IOrviInputPin
{
public:
    virtual ~IOrviInputPin() = default;
    virtual bool Execute(IOrviCodeBlockContext &AArgs) = 0;
};

using IOrviOutputPin = IOrviInputPin;

class IOrviCodeBox
{
public:
    virtual ~IOrviCodeBox() = default;
    virtual IOrviInputPin *GetInputPin() const = 0;
    virtual IOrviOutputPin *GetOutputPin() const = 0;
    virtual bool Execute(IOrviCodeBlockContext &AArgs) = 0;
};

class TOrviCodeBox : public IOrviCodeBox, public IOrviInputPin
{
public:
    IOrviInputPin *GetInputPin() const override { return InputPin; }
    IOrviOutputPin *GetOutputPin() const override { return OutputPin; }
    // False when DoExecute is; else the output pin's answer, false without one.
    bool Execute(IOrviCodeBlockContext &AArgs) override;

protected:
    // The box's own action.
    virtual bool DoExecute(IOrviCodeBlockContext &AArgs) = 0;

    IOrviInputPin *InputPin = nullptr;
    IOrviOutputPin *OutputPin = nullptr;
};
