.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  Test BBS
:h1.Test BBS
:p.
:lines align=left.
:font facename=Courier size=10x10.
Head
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Tools
:esl.
:h2.Tools
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Tools:ehp2.
:i1.Tools  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
== Area&colon. Tools
:elines.
:font facename=default.
:dl break=fit tsize=28.
:dt.ONE.ZIP          1
:dd.First more text
:dt.THREE.ZIP        3
:dd.Third goes
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

-- end
:elines.

:euserdoc.